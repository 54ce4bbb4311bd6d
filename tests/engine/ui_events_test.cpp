/*
 * Checks how pointer and wheel input reaches interface elements, and how layout places them. The
 * fixture puts elements on a canvas by their lower-left corner and converts canvas points to the
 * top-left screen pixels the input helpers expect. Presses, moves and releases then pass through
 * the engine, and tests read the results from click counters, focus, control values and scroll
 * positions. Derived fixtures add a vertical list and a horizontal row and run a frame first so
 * that layout has settled. Parameterised suites vary the release point, the covering element and
 * the item brought into view.
 */
#include "engine/layout.h"
#include "support/headless.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// A 1080 x 1920 screen: canvas units are screen pixels, with y flipped for the input.
class UiEventsTest : public ::testing::Test {
  protected:
    Headless headless;
    Engine& engine = headless.engine();
    GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = engine.createObject("Canvas");
        canvas->canvas.emplace();
    }

    // An element with its lower-left corner at (x, y) in canvas units.
    GameObject* element(GameObject* parent, const char* name, float x, float y, float w, float h) {
        GameObject* e = parent->addChild(name);
        e->rect = RectLayout::fixed({w, h}, {0, 0}, {0, 0});
        e->localPosition = {x, y, 0};
        return e;
    }
    GameObject* button(GameObject* parent, const char* name, float x, float y, int& clicks) {
        GameObject* b = element(parent, name, x, y, 200, 100);
        b->image.emplace();
        // The listener keeps a reference to the caller's counter, so the counter must stay alive
        // for as long as the button can be clicked.
        b->button.emplace().addListener([&clicks] { ++clicks; });
        return b;
    }
    // Top-left screen pixels of a canvas point.
    Vec2 at(float x, float y) const { return headless.canvasToTopLeftScreen({x, y}); }
    void pressAt(float x, float y) { headless.press(at(x, y).x, at(x, y).y); }
    void moveTo(float x, float y) { headless.move(at(x, y).x, at(x, y).y); }
};

TEST_F(UiEventsTest, APressFocusesTheButtonAndTheReleaseOverItClicks) {
    int clicks = 0;
    GameObject* b = button(canvas, "hint", 100, 100, clicks);
    // Placed relative to the button's corner, the icon covers 110 to 160 on both axes, which
    // includes the press at (120, 120).
    GameObject* icon = element(b, "icon", 10, 10, 50, 50);
    icon->image.emplace();
    pressAt(120, 120); // on the icon: the focus walks up to its button
    EXPECT_EQ(engine.focused(), b);
    EXPECT_EQ(clicks, 0);
    struct Watch : Behaviour {
        GameObject** seen;
        void update(float) override { *seen = engine().focused(); }
    };
    GameObject* seen = nullptr;
    // Created after the press, so its first update falls into the frame of the release and records
    // the focus at that moment.
    engine.createObject("watch")->addBehaviour<Watch>().seen = &seen;
    headless.release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, b);                   // still held while the frame of the click runs
    EXPECT_EQ(engine.focused(), nullptr); // and let go at its end
}

TEST_F(UiEventsTest, APressOutsideEveryControlClearsTheFocus) {
    int clicks = 0;
    GameObject* b = button(canvas, "b", 100, 100, clicks);
    // Sets the focus directly, so that the press outside has something to clear.
    engine.setFocused(b);
    pressAt(800, 1500);
    EXPECT_EQ(engine.focused(), nullptr);
    headless.release();
    EXPECT_EQ(clicks, 0);
}

struct ReleaseCase {
    const char* what;
    Vec2 releaseAt;
    bool interactable;
    int clicks;
};

class ReleaseTest : public UiEventsTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, ClicksOnlyWhenReleasedOverTheSameInteractableButton) {
    const ReleaseCase& c = GetParam();
    int clicks = 0, otherClicks = 0;
    GameObject* b = button(canvas, "b", 100, 100, clicks);
    button(canvas, "other", 500, 100, otherClicks);
    b->button->interactable = c.interactable;
    pressAt(150, 150);
    // The pointer travels to the release point while held down; what counts is the element under
    // it at the end, compared with the one pressed.
    moveTo(c.releaseAt.x, c.releaseAt.y);
    headless.release();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(otherClicks, 0);
}

// The pressed button covers x 100 to 300 and y 100 to 200, the other one x 500 to 700. So (160,
// 140) is still on the first, (550, 150) is on the second, and (900, 900) is on neither. The last
// case releases in place, which leaves the interactable flag as the sole reason for no click.
INSTANTIATE_TEST_SUITE_P(Releases, ReleaseTest,
                         ::testing::Values(ReleaseCase{"same", {160, 140}, true, 1},
                                           ReleaseCase{"outside", {900, 900}, true, 0},
                                           ReleaseCase{"another", {550, 150}, true, 0},
                                           ReleaseCase{"notInteractable", {150, 150}, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(UiEventsTest, TheTopmostElementTakesThePress) {
    int under = 0, over = 0, topCanvas = 0;
    button(canvas, "under", 100, 100, under);
    button(canvas, "over", 150, 120, over); // a later sibling draws over
    GameObject* popup = engine.createObject("Popup");
    popup->canvas.emplace().sortingOrder = 5;
    button(popup, "popup", 0, 0, topCanvas);
    GameObject* later = engine.createObject("Later"); // created later, but sorted below
    later->canvas.emplace().sortingOrder = -1;
    int hidden = 0;
    button(later, "hidden", 0, 0, hidden);

    headless.click(*canvas->findChild("over"));
    // The point (160, 130) lies inside both "under" and "over" but above the popup, which ends at
    // y = 100.
    pressAt(160, 130);
    headless.release();
    // The point (50, 50) is covered by "popup" and "hidden". The sorting order of their canvases
    // decides, 5 against -1, although "hidden" was created last.
    pressAt(50, 50);
    headless.release();
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 2);
    EXPECT_EQ(topCanvas, 1);
    EXPECT_EQ(hidden, 0);
}

struct BlockCase {
    const char* what;
    // A plain function pointer, so the cases can use lambdas without captures.
    void (*change)(GameObject& cover);
    bool coverTakesIt;
};

class BlockTest : public UiEventsTest, public ::testing::WithParamInterface<BlockCase> {};

// A full-screen cover over a button; what the cover is decides whether the button is reached.
TEST_P(BlockTest, OnlyShownBlockingElementsTakePresses) {
    int clicks = 0;
    GameObject* b = button(canvas, "b", 100, 100, clicks);
    // Added after the button and therefore drawn above it: unless the change lets presses through,
    // the cover takes them.
    GameObject* cover = element(canvas, "cover", 0, 0, 1080, 1920);
    cover->image.emplace();
    GetParam().change(*cover);
    headless.click(*b);
    EXPECT_EQ(clicks, GetParam().coverTakesIt ? 0 : 1);
}

// Just the unchanged image stops the press. Each other case switches off one thing, and any one of
// them is enough: raycasts on the image, the active state, the group's opacity, the group's
// blocking, or the object's existence.
INSTANTIATE_TEST_SUITE_P(
    Covers, BlockTest,
    ::testing::Values(BlockCase{"image", [](GameObject&) {}, true},
                      BlockCase{"noRaycast", [](GameObject& c) { c.image->raycastTarget = false; }, false},
                      BlockCase{"hidden", [](GameObject& c) { c.setActive(false); }, false},
                      BlockCase{"transparentGroup", [](GameObject& c) { c.opacityGroup.emplace().alpha = 0; }, false},
                      BlockCase{"nonBlockingGroup",
                                [](GameObject& c) { c.opacityGroup.emplace().blocksRaycasts = false; }, false},
                      BlockCase{"destroyed", [](GameObject& c) { c.engine()->destroy(&c); }, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UiEventsTest, TogglesFlipAndSlidersFollowTheDrag) {
    GameObject* sw = element(canvas, "music", 100, 100, 200, 100);
    bool reported = false;
    sw->toggle.emplace().onValueChanged = [&](bool on) { reported = on; };
    headless.click(*sw);
    EXPECT_TRUE(sw->toggle->isOn());
    EXPECT_TRUE(reported);

    GameObject* slider = element(canvas, "size", 100, 500, 500, 50);
    slider->slider.emplace();
    pressAt(200, 520);
    // The slider starts at x = 100 and is 500 wide, so a press at 200 gives (200 - 100) / 500 =
    // 0.2. A press sets the value at once, without a drag.
    EXPECT_FLOAT_EQ(slider->slider->value(), 0.2f);
    moveTo(450, 900); // off the slider, still dragging it
    // Only x matters while dragging: (450 - 100) / 500 = 0.7, even though y is far above the
    // slider.
    EXPECT_FLOAT_EQ(slider->slider->value(), 0.7f);
    moveTo(2000, 900);
    // Positions beyond the right end are held at 1.
    EXPECT_FLOAT_EQ(slider->slider->value(), 1);
    headless.release();
    moveTo(100, 520);
    // After the release the same movement must have no effect; x = 100 would otherwise set the
    // value to 0.
    EXPECT_FLOAT_EQ(slider->slider->value(), 1);
}

// A vertical list: a 1000 x 600 view at (40, 200) over 2000 units of rows.
class ScrollTest : public UiEventsTest {
  protected:
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    int clicks = 0;

    void SetUp() override {
        UiEventsTest::SetUp();
        view = element(canvas, "list", 40, 200, 1000, 600);
        view->scrollView.emplace();
        content = view->addChild("content");
        // Pinned to the top edge of the view and stretched to its width. With 2000 units of
        // content in a view of 600, the scroll range is 1400.
        content->rect = RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 2000}};
        button(content, "row", 0, -100, clicks)->rect = RectLayout{{0, 1}, {0, 1}, {0, 1}, {200, 100}};
        // Lets the engine place the content once, so that tests can read world rectangles straight
        // away.
        headless.frame();
    }
    float position() const { return view->scrollView->verticalNormalizedPosition(); }
};

TEST_F(ScrollTest, TheContentIsPlacedFromTheNormalisedPosition) {
    EXPECT_FLOAT_EQ(content->localPosition.y, 0);
    view->scrollView->setVerticalNormalizedPosition(0.25f);
    headless.frame();
    // A position of 0.25 means three quarters of the range are scrolled away, 1050 units, by which
    // the content moves up. Its top edge then lies that far above the view's top at 200 + 600 =
    // 800.
    EXPECT_FLOAT_EQ(content->localPosition.y, 0.75f * 1400);
    EXPECT_FLOAT_EQ(content->worldRect().yMax(), 800 + 1050);
}

TEST_F(ScrollTest, ADragScrollsAndDoesNotClickTheButtonItStartedOn) {
    GameObject* row = content->findChild("row");
    const Vec2 start = row->worldRect().centre();
    pressAt(start.x, start.y);
    EXPECT_EQ(engine.focused(), row);
    moveTo(start.x, start.y + 10); // within the slop: nothing moves yet
    EXPECT_FLOAT_EQ(position(), 1);
    moveTo(start.x, start.y + 30); // past it: the list follows from this frame's step on
    moveTo(start.x, start.y + 170);
    // The first 10 units are lost to the slop and the remaining 160 of the 170 count. Dragging
    // upward moves towards the end of the list, so the position falls from 1.
    EXPECT_NEAR(position(), 1 - 160.0f / 1400, 1e-4f);
    headless.release();
    // Once a press has turned into a scroll, the release no longer clicks, although the button had
    // taken the focus.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollTest, AFlickCoastsToAStopInsideTheEnds) {
    pressAt(500, 300);
    moveTo(500, 320);
    moveTo(500, 400);
    headless.release();
    const float released = position();
    headless.frame();
    // No finger is down in this frame, so the further fall comes from the speed the drag left
    // behind.
    EXPECT_LT(position(), released);
    headless.seconds(5);
    EXPECT_EQ(view->scrollView->velocity, 0);
    EXPECT_GE(position(), 0);
    pressAt(500, 300); // a press catches a moving list
    EXPECT_EQ(view->scrollView->velocity, 0);
}

TEST_F(ScrollTest, TheWheelOverTheListScrollsItAndStaysReported) {
    view->scrollView->setVerticalNormalizedPosition(0.5f);
    headless.input().pointer = at(500, 500);
    headless.wheel(-1);
    // One wheel notch moves the list by 120 units of its 1400, towards the end for a negative
    // delta.
    EXPECT_NEAR(position(), 0.5f - (120.0f / 1400), 1e-4f);
    // The list's use of the wheel does not consume it: other code can still read the delta in the
    // same frame.
    EXPECT_EQ(engine.input().mouseScrollDelta(), -1);
    headless.input().pointer = at(500, 1500); // not over the list
    headless.wheel(1);
    // Unchanged, because the pointer is now above the view's top edge at 800.
    EXPECT_NEAR(position(), 0.5f - (120.0f / 1400), 1e-4f);
}

// A row of 20 items of 100 units in a 400-wide view: the range is 1600 units.
class RowTest : public UiEventsTest {
  protected:
    GameObject* view = nullptr;
    GameObject* content = nullptr;

    void SetUp() override {
        UiEventsTest::SetUp();
        view = element(canvas, "palette", 100, 100, 400, 100);
        ScrollView& s = view->scrollView.emplace();
        // Switches the view from vertical to horizontal scrolling, the direction that the wheel
        // must then drive.
        s.vertical = false;
        s.horizontal = true;
        content = view->addChild("row");
        content->rect = RectLayout{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}};
        // The content has no width of its own; the group gives it the width of its items, 20 * 100
        // = 2000.
        content->layoutGroup.emplace();
        for (int i = 0; i < 20; ++i) element(content, "item", 0, 0, 100, 100);
        headless.frame();
    }
    float position() const { return view->scrollView->horizontalNormalizedPosition(); }
};

TEST_F(RowTest, TheWheelTowardsThePlayerMovesARowOnToWhatComesAfter) {
    headless.input().pointer = at(300, 150);
    headless.wheel(-1);
    const float after = position();
    // A horizontal position of 0 is the start of the row, whereas a vertical 1 is the top of a
    // list. The same wheel direction therefore raises this position but lowers the one of a
    // vertical list.
    EXPECT_GT(after, 0);
    headless.wheel(1);
    EXPECT_NEAR(position(), 0, 1e-6f);
}

struct IntoViewCase {
    float start;  // horizontal position before
    int item;
    float expected;
};

class IntoView : public RowTest, public ::testing::WithParamInterface<IntoViewCase> {};

TEST_P(IntoView, ScrollsByTheLeastThatShowsTheItem) {
    const auto& c = GetParam();
    view->scrollView->setHorizontalNormalizedPosition(c.start);
    headless.frame();
    scrollIntoView(*view, *content->child(c.item));
    EXPECT_NEAR(position(), c.expected, 1e-5f);
    // Read without another frame in between, so scrollIntoView has to move the content itself and
    // not just note a new position.
    const Rect shown = view->worldRect(), item = content->child(c.item)->worldRect();
    EXPECT_GE(item.x, shown.x - 1e-3f);
    EXPECT_LE(item.xMax(), shown.xMax() + 1e-3f);
}

// Item n covers 100n to 100n + 100 and the view shows 400 units. Item 5 ends at 600, so the offset
// becomes 600 - 400 = 200; item 3 starts at 300, which is the offset when coming from the far end.
// Dividing by the range of 1600 gives the position.
INSTANTIATE_TEST_SUITE_P(Items, IntoView,
                         ::testing::Values(IntoViewCase{0, 2, 0},                // in view: nothing moves
                                           IntoViewCase{0, 5, 200.0f / 1600},    // past the end: its right edge meets the view's
                                           IntoViewCase{1, 3, 300.0f / 1600},    // before the start: its left edge meets the view's
                                           IntoViewCase{0, 19, 1}));             // the last one: the far end

TEST_F(ScrollTest, RowsOutsideTheViewCannotBePressed) {
    view->scrollView->setVerticalNormalizedPosition(0); // the first row is far above the view
    headless.frame();
    GameObject* row = content->findChild("row");
    // A precondition for the check below: the row must really lie beyond the view's top edge, or a
    // null result would mean something else.
    ASSERT_GT(row->worldRect().y, 800);
    const Vec2 c = row->worldRect().centre();
    EXPECT_EQ(engine.uiElementAt(engine.view().canvasToScreen(c)), nullptr);
}

TEST_F(UiEventsTest, ALayoutGroupLinesUpShownChildrenAndFitsThem) {
    GameObject* row = element(canvas, "palette", 0, 0, 10, 150);
    // Lines children up horizontally with 10 units between them and 20 at both ends, and resizes
    // the row from its initial width of 10 to fit.
    row->layoutGroup = LayoutGroup{true, 10, 20, true};
    for (const char* n : {"0", "1", "2"})
        row->addChild(n)->rect = RectLayout::fixed({100, 100});
    row->child(1)->setActive(false);
    headless.frame();
    EXPECT_FLOAT_EQ(row->localRectSize().x, 20 + 100 + 10 + 100 + 20);
    EXPECT_FLOAT_EQ(row->child(0)->worldRect().x, 20);
    // The hidden middle child takes up neither width nor spacing, so the third starts at 20 + 100
    // + 10 = 130.
    EXPECT_FLOAT_EQ(row->child(2)->worldRect().x, 130);
}

TEST_F(UiEventsTest, AVerticalGroupStacksRowsFromTheTopAndKeepsTheirStretchedWidth) {
    GameObject* list = element(canvas, "categories", 40, 1000, 1000, 10);
    list->rect->pivot = {0, 1}; // grows downward from its top edge
    list->layoutGroup = LayoutGroup{false, 10, 0, true};
    // Anchored to both sides with a width of -20, each child is 20 units narrower than its parent:
    // 1000 - 20 = 980, centred, which puts its left edge at 40 + 10 = 50.
    for (const char* n : {"0", "1"}) list->addChild(n)->rect = RectLayout{{0, 1}, {1, 1}, {0.5f, 0.5f}, {-20, 300}};
    headless.frame();
    EXPECT_FLOAT_EQ(list->localRectSize().y, 610);
    // The list's top edge is at y = 1000, so the first row of 300 starts at 700. The second lies
    // 10 units of spacing lower, from 390 to 690, and the total height is 610.
    EXPECT_EQ(list->child(0)->worldRect(), (Rect{50, 700, 980, 300}));
    EXPECT_EQ(list->child(1)->worldRect(), (Rect{50, 390, 980, 300}));
}

} // namespace
} // namespace tessera
