#pragma once
// The gallery list's data source: one row record per row of two pictures, rows of 190
// list units, and the jump to the row of the picture last opened from this set.
#include "engine/game_object.h"
#include "platform/scroll_list.h"

#include <string>
#include <vector>

namespace tessera {

// One row record: the row index in decimal.
struct Data {
    std::string someText;
};

class SimpleDemo : public Behaviour, public ScrollListDataSource {
  public:
    static constexpr float kRowHeight = 190;
    static constexpr int kJumpFrom = 7; // smaller sets fit the view: no jump

    std::vector<Data> _data;
    RecyclingScrollList* scroller = nullptr;
    const GameObject* cellViewPrefab = nullptr; // a row: two cells, each a button whose child 0 is the picture
    int totalCells = 0;                         // rows, not cells

    void start() override;

    void LoadLargeData();
    void LoadLargeDataButton_OnClick();
    void jumpToRequiredIndex();

    int GetNumberOfCells(RecyclingScrollList& list) override;
    float GetCellViewSize(RecyclingScrollList& list, int dataIndex) override;
    GameObject* GetCellView(RecyclingScrollList& list, int dataIndex, int cellIndex) override;
};

} // namespace tessera
