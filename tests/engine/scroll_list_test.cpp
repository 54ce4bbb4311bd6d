/*
 * Checks a scrolling list that keeps views just for the rows touching its viewport and reuses them
 * as rows come and go. RowSource supplies row count, height and views, and records which rows it
 * was asked for; the fixture builds canvas, scroller and content, then steps the engine by hand
 * with fixed time steps. Tests set a scroll position or start a jump, let frames pass, and compare
 * visible rows, offsets and the number of child views. The final test repeats the setup in a
 * headless run to drag with a pointer.
 */
#include "engine/engine.h"
#include "engine/scroll_list.h"
#include "support/scratch.h"
#include "support/headless.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Rows of one height, each view made from one template and named after its row.
class RowSource final : public ScrollListDataSource {
public:
    int rows = 0;
    float height = 190;
    const GameObject* prefab = nullptr;
    // Row indices in the order they were requested. Tests clear it before an action to see which
    // rows that action alone had to fill.
    std::vector<int> asked;

    int GetNumberOfCells(RecyclingScrollList&) override { return rows; }
    float GetCellViewSize(RecyclingScrollList&, int) override { return height; }
    GameObject* GetCellView(RecyclingScrollList& list, int dataIndex, int) override {
        asked.push_back(dataIndex);
        GameObject* view = list.rowViewFor(*prefab);
        // A recycled view still bears the name of its former row, so it is renamed on each
        // request. The fixture's viewOf depends on this to find a row's view.
        view->name = std::to_string(dataIndex);
        return view;
    }
};

class ScrollListTest : public ::testing::Test {
protected:
    static constexpr float kViewHeight = 600;
    // The greatest scroll offset: 4180 units of rows plus 210 of spacing, less the 600 in view,
    // gives 3790. Each row starts 200 units below the one before it.
    static constexpr float kRange = 22 * 190 + 21 * 10 - kViewHeight; // 22 rows, spacing 10

    void SetUp() override {
        GameObject* canvas = engine.createObject("Canvas");
        canvas->canvas = CanvasRoot{};
        canvas->rect = RectLayout::fixed({1080, 1920}, {0, 0}, {0, 0});
        scroller = engine.createObject("Scroller", canvas);
        scroller->rect = RectLayout::fixed({1000, kViewHeight});
        scroller->scrollView = ScrollView{};
        content = scroller->addChild("Content");
        // Stretched across the scroller and pinned to its top edge with the pivot on top, so the
        // content grows downward and rows have negative y positions.
        content->rect = RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}};
        list = &scroller->addBehaviour<ScrollList>();
        prefab->rect = RectLayout::fixed({1000, 190});
        source.prefab = prefab.get();
        source.rows = 22;
        list->setDataSource(&source);
    }

    void frame(float dt = 0.1f) { engine.step(dt, InputSnapshot{}); }
    void scrollTo(float offset) {
        // The normalised position runs from 1 at the top to 0 at the bottom, hence the inversion:
        // offset 0 gives 1 and kRange gives 0. The frame afterwards lets the list react to the new
        // position.
        scroller->scrollView->setVerticalNormalizedPosition(1.0f - offset / kRange);
        frame();
    }
    // Finds a view through the name RowSource gave it. A pooled view keeps its last name, so a
    // match alone does not prove that the row is visible.
    GameObject* viewOf(int row) const { return content->findChild(std::to_string(row)); }

    testing::TempFolder data, assets;
    Engine engine{EngineConfig{data.path(), assets.path()}};
    GameObject* scroller = nullptr;
    GameObject* content = nullptr;
    ScrollList* list = nullptr;
    std::shared_ptr<GameObject> prefab = std::make_shared<GameObject>("CellView");
    RowSource source;
};

TEST_F(ScrollListTest, AsksOnlyForTheRowsInView) {
    list->reload(0);
    EXPECT_EQ(source.asked, (std::vector<int>{0, 1, 2})); // row 3 starts exactly at the bottom edge
    EXPECT_EQ(list->visibleRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(content->localRectSize().y, kRange + kViewHeight);
    EXPECT_EQ(viewOf(2)->localPosition.y, -400);
    EXPECT_EQ(content->childCount(), 3);
}

TEST_F(ScrollListTest, ScrollingRecyclesTheViewsThatLeave) {
    list->reload(0);
    source.asked.clear();
    scrollTo(250); // rows 1..4 touch 250..850
    EXPECT_EQ(list->visibleRows(), (std::vector<int>{1, 2, 3, 4}));
    // Rows 1 and 2 stayed in view and are not requested again; just the two newcomers are.
    EXPECT_EQ(source.asked, (std::vector<int>{3, 4}));
    EXPECT_EQ(content->childCount(), 4); // row 0's view came back as row 3 or 4
    EXPECT_EQ(viewOf(4)->localPosition.y, -800);

    scrollTo(kRange); // row 18 ends exactly at the top edge
    EXPECT_EQ(list->visibleRows(), (std::vector<int>{19, 20, 21}));
    EXPECT_EQ(content->childCount(), 4);
    int shown = 0;
    for (int i = 0; i < content->childCount(); ++i) shown += content->child(i)->activeSelf();
    EXPECT_EQ(shown, 3); // the fourth waits hidden in the pool
}

TEST_F(ScrollListTest, ReloadDropsEveryViewAndStartsAtTheGivenShare) {
    list->reload(0);
    scrollTo(1000);
    source.rows = 3;
    source.asked.clear();
    list->reload(0);
    EXPECT_EQ(source.asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->scrollOffset(), 0);
    // Scrolling to 1000 showed rows 5 to 7 and left more than enough views behind for the three
    // rows of the shorter list.
    EXPECT_EQ(content->childCount(), 3); // no new views: the pooled ones came back

    source.rows = 22;
    list->reload(1);
    // The argument is a share of the range, not a row: 0 is the top and 1 the far end.
    EXPECT_FLOAT_EQ(list->scrollOffset(), kRange);
}

TEST_F(ScrollListTest, AnEmptyListShowsNothing) {
    source.rows = 0;
    list->reload(0);
    // Row 3 does not exist in an empty list; the jump must be ignored without asking the source
    // for anything.
    list->jumpToRow(3);
    frame();
    EXPECT_TRUE(source.asked.empty());
    EXPECT_TRUE(list->visibleRows().empty());
    EXPECT_EQ(list->scrollOffset(), 0);
}

// Picture 12 of 43 lies in row 6: its top (6 rows and 6 spacings down) meets the top of
// the view, linearly, in 0.3 seconds.
TEST_F(ScrollListTest, JumpBringsTheRowToTheTopLinearly) {
    list->reload(0);
    list->jumpToRow(6, 0.3f);
    frame(); // the tween begins
    frame();
    // One row pitch is 200 units, so row 6 starts at 1200. Linear motion over 0.3 seconds covers a
    // third of that, 400 units, in each frame of 0.1 seconds.
    EXPECT_NEAR(list->scrollOffset(), 400, 0.5f);
    frame();
    EXPECT_NEAR(list->scrollOffset(), 800, 0.5f);
    frame();
    EXPECT_NEAR(list->scrollOffset(), 1200, 0.5f);
    EXPECT_EQ(list->visibleRows(), (std::vector<int>{6, 7, 8}));
    frame();
    // A frame beyond the duration must not carry the list past its target.
    EXPECT_NEAR(list->scrollOffset(), 1200, 0.5f);
}

TEST_F(ScrollListTest, JumpStopsAtTheEndOfTheList) {
    list->reload(0);
    list->jumpToRow(21);
    for (int i = 0; i < 5; ++i) frame();
    // Row 21 starts at 4200, beyond the range of 3790, so the jump ends at 3790 with the last row
    // at the bottom instead of the top.
    EXPECT_FLOAT_EQ(list->scrollOffset(), kRange);
    EXPECT_EQ(list->visibleRows().back(), 21);
}

TEST_F(ScrollListTest, AListShorterThanTheViewDoesNotMove) {
    source.rows = 3;
    list->reload(0);
    list->jumpToRow(2);
    for (int i = 0; i < 5; ++i) frame();
    // Three rows need 3 * 190 + 2 * 10 = 590 units, less than the 600 in view, so there is no
    // range to scroll and the offset has to stay at 0.
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(list->visibleRows(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ScrollListTest, ViewsAreReusedOnlyForTheirOwnTemplate) {
    list->reload(0);
    source.rows = 0;
    list->reload(0); // three views of the cell template wait in the pool
    auto other = std::make_shared<GameObject>("Header");
    // The pool holds three views, but of another template, so a fourth child has to be created.
    // The request for the cell template below is then met from the pool and the count stays at 4.
    GameObject* header = list->rowViewFor(*other);
    EXPECT_EQ(content->childCount(), 4);
    EXPECT_TRUE(header->activeSelf());
    GameObject* cell = list->rowViewFor(*prefab);
    EXPECT_EQ(content->childCount(), 4);
    EXPECT_NE(cell, header);
}

// The player drags the list: the rows follow the finger and views are handed out again.
TEST(ScrollListInTheEngine, DraggingBringsNewRowsIntoView) {
    Headless run;
    Engine& engine = run.engine();
    GameObject* canvas = engine.createObject("Canvas");
    canvas->canvas = CanvasRoot{};
    canvas->rect = RectLayout::fixed({1080, 1920}, {0, 0}, {0, 0});
    GameObject* scroller = engine.createObject("Scroller", canvas);
    scroller->rect = RectLayout::fixed({1000, 600});
    scroller->scrollView = ScrollView{};
    // Unlike the fixture's scroller, this one gets an image, because it is driven by real presses
    // instead of by setting the position.
    scroller->image = Image{};
    scroller->addChild("Content")->rect = RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}};
    auto& list = scroller->addBehaviour<ScrollList>();
    auto prefab = std::make_shared<GameObject>("CellView");
    RowSource source;
    source.rows = 22;
    source.prefab = prefab.get();
    list.setDataSource(&source);
    list.reload(0);

    const Vec2 centre = run.centreOf(*scroller);
    run.press(centre.x, centre.y);
    // Screen y counts downward here, so subtracting moves the pointer up, by 500 pixels over ten
    // frames.
    for (int i = 1; i <= 10; ++i) run.move(centre.x, centre.y - 50.0f * i); // upward on the screen
    run.release();
    run.frames(2);
    EXPECT_GT(list.scrollOffset(), 100);
    EXPECT_NE(list.visibleRows().front(), 0);
    // A 600-unit view can touch at most four rows at a pitch of 200. The limit of five leaves room
    // for one spare view and fails if the drag keeps creating views instead of reusing them.
    EXPECT_LE(scroller->child(0)->childCount(), 5);
}

} // namespace
} // namespace tessera
