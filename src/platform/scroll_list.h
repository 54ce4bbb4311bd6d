#pragma once
// The recycling scroll list: it asks a data source for the number of rows, each row's
// height and a row view, keeps views only for the rows in view and reuses them.
#include <vector>

namespace tessera {

class GameObject;
class RecyclingScrollList;

class ScrollListDataSource {
public:
    virtual ~ScrollListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingScrollList& list) = 0;
    virtual float GetCellViewSize(RecyclingScrollList& list, int dataIndex) = 0;
    virtual GameObject* GetCellView(RecyclingScrollList& list, int dataIndex, int cellIndex) = 0;
};

class RecyclingScrollList {
public:
    virtual ~RecyclingScrollList() = default;
    virtual void setDataSource(ScrollListDataSource* source) = 0;
    // Drops every row view, asks the data source again and places the view at that share
    // of the scroll range (0 = the start of the list).
    virtual void reload(float scrollPositionFactor) = 0;
    // Scrolls until the top of `row` meets the top of the view (spacing counted), as a
    // linear tween of `seconds`.
    virtual void jumpToRow(int row, float seconds = 0.3f) = 0;
    // A recycled row view made from `prefab`, or a new one, under the list's content.
    virtual GameObject* rowViewFor(const GameObject& prefab) = 0;
    virtual std::vector<int> visibleRows() const = 0;
    virtual float scrollOffset() const = 0;   // units from the top of the list
    virtual float spacing() const = 0;
};

} // namespace tessera
