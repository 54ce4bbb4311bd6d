/*
 * Feeds the list one record per row and scrolls it to the row of the picture last chosen. start
 * takes the row count first, registers itself before loading, since reload asks the source again,
 * and jumps last, once the rows exist. The list then calls back for the count, heights and views.
 */
#include "navigation/simple_demo.h"

#include "navigation/cell_view.h"
#include "state/global_values.h"

namespace tessera {

void SimpleDemo::start() {
    totalCells = GlobalValues::requiredDataBlocks();
    if (scroller) scroller->setDataSource(this);
    LoadLargeData();
    jumpToRequiredIndex();
}

void SimpleDemo::LoadLargeData() {
    _data.clear();
    for (int r = 0; r < totalCells; ++r)
        _data.push_back(Data{std::to_string(r)});
    if (scroller) scroller->reload(0);
}

void SimpleDemo::LoadLargeDataButton_OnClick() { LoadLargeData(); }

void SimpleDemo::jumpToRequiredIndex() {
    const int last = GlobalValues::isCameraSelected
                         ? GlobalValues::selectedCameraModelIndex
                         : GlobalValues::selectedModelsIndex.at(GlobalValues::currentCategory);
    // Two pictures share a row, so integer division finds it: pictures 8 and 9 both give row 4.
    if (scroller && GlobalValues::totalCells >= kJumpFrom) scroller->jumpToRow(last / 2);
}

int SimpleDemo::GetNumberOfCells(RecyclingScrollList&) { return static_cast<int>(_data.size()); }

float SimpleDemo::GetCellViewSize(RecyclingScrollList&, int) { return kRowHeight; }

GameObject* SimpleDemo::GetCellView(RecyclingScrollList& list, int dataIndex, int) {
    if (!cellViewPrefab || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
    GameObject* view = list.rowViewFor(*cellViewPrefab);
    view->name = std::to_string(dataIndex);
    CellView::of(*view).SetData(_data[dataIndex]);
    return view;
}

} // namespace tessera
