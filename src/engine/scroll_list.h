#pragma once
// The recycling scroll list, as a behaviour on an object with a vertical ScrollView. Row
// views are children of the scroll view's content, placed top-down at the rows' offsets;
// only rows that touch the viewport have views, and views of rows that leave it are kept
// for reuse (rowViewFor hands them out again).
#include "engine/game_object.h"
#include "platform/scroll_list.h"

#include <map>
#include <vector>

namespace tessera {

class ScrollList final : public Behaviour, public RecyclingScrollList {
public:
    float rowSpacing = 10;

    void update(float dt) override; // follows the scroll position: adds and recycles row views

    void setDataSource(ScrollListDataSource* source) override;
    void reload(float scrollPositionFactor) override;
    void jumpToRow(int row, float seconds = 0.3f) override;
    GameObject* rowViewFor(const GameObject& prefab) override;
    std::vector<int> visibleRows() const override;
    float scrollOffset() const override;
    float spacing() const override { return rowSpacing; }

private:
    void layoutVisibleRows();
    GameObject* content() const;
    float viewHeight() const;
    float scrollRange() const;
    void placeRowView(GameObject& view, int row);
    void recycle(GameObject* view);
    ScrollListDataSource* source_ = nullptr;
    std::vector<float> rowTops_;            // offset of each row's top from the list's top
    std::vector<float> rowHeights_;
    float contentHeight_ = 0;
    std::map<int, GameObject*> shown_;      // row -> its view
    std::vector<GameObject*> pool_;         // hidden views ready for reuse
    std::map<const GameObject*, const GameObject*> prefabOf_; // view -> the template it was made from
    int jumpGeneration_ = 0;                // a new jump silences the one running
};

} // namespace tessera
