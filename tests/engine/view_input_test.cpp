/*
 * Checks the arithmetic between screen pixels, world units and the design canvas, then how
 * per-frame input snapshots become button, touch, wheel and back key states. The view tests set a
 * screen size first, since the conversions they check depend on it. The input tests feed snapshots
 * one at a time to a single Input, because a press, a release or a new finger shows only against
 * the frame before.
 */
#include "engine/input.h"
#include "engine/view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessera {
namespace {

struct ViewCase {
    int width, height;
    float size;
    Vec3 screen; // pixels, y up
    Vec3 world;
};

class ViewConversionTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewConversionTest, ScreenAndWorldAreTheViewCentredOnTheOrigin) {
    const ViewCase& c = GetParam();
    View view;
    view.setScreenSize(c.width, c.height);
    view.orthographicSize = c.size;
    const Vec3 world = view.screenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    // Depth passes through the conversion untouched, so it is compared exactly, while x and y go
    // through a division and need a tolerance.
    EXPECT_EQ(world.z, c.screen.z);
    const Vec3 back = view.worldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
}

// orthographicSize is half the height in world units. At 1080 x 1920 and size 20, 1920 pixels span
// 40 units, or 48 pixels a unit, so the right edge lies (1080 - 540) / 48 = 11.25 from the centre.
// At 800 x 600 and size 5 there are 60 pixels a unit, and x 700 gives (700 - 400) / 60 = 5.
INSTANTIATE_TEST_SUITE_P(Screens, ViewConversionTest,
                         ::testing::Values(ViewCase{1080, 1920, 20, {540, 960, 100}, {0, 0, 100}},
                                           ViewCase{1080, 1920, 20, {1080, 1920, 0}, {11.25f, 20, 0}},
                                           ViewCase{1080, 1920, 10, {0, 0, 0}, {-5.625f, -10, 0}},
                                           ViewCase{800, 600, 5, {700, 450, 0}, {5, 2.5f, 0}}));

TEST(View, ViewportIsTheShareOfTheScreen) {
    View view;
    view.setScreenSize(1080, 1920);
    const Vec3 v = view.screenToViewportPoint({270, 1920, 0});
    EXPECT_FLOAT_EQ(v.x, 0.25f);
    EXPECT_FLOAT_EQ(v.y, 1);
    const Vec3 s = view.viewportToScreenPoint({0.5f, 0.25f, 0});
    EXPECT_FLOAT_EQ(s.x, 540);
    EXPECT_FLOAT_EQ(s.y, 480);
}

struct CanvasCase {
    int width, height;
    float scale;
    Vec2 canvas;
};

class CanvasScaleTest : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasScaleTest, TheDesignFitsTheScreen) {
    const CanvasCase& c = GetParam();
    View view;
    view.setScreenSize(c.width, c.height);
    EXPECT_FLOAT_EQ(view.uiScale(), c.scale);
    EXPECT_NEAR(view.canvasSize().x, c.canvas.x, 1e-2f);
    EXPECT_NEAR(view.canvasSize().y, c.canvas.y, 1e-2f);
}

// The scale is the smaller of width / 1080 and height / 1920, so the whole design fits, and the
// canvas is the screen divided by it. In landscape 1080 / 1920 = 0.5625 wins over 1920 / 1080,
// which makes the canvas 1920 / 0.5625 = 3413.33 wide and 1080 / 0.5625 = 1920 high.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(CanvasCase{1080, 1920, 1, {1080, 1920}},
                                           CanvasCase{540, 960, 0.5f, {1080, 1920}},
                                           CanvasCase{1080, 2400, 1, {1080, 2400}},             // a taller phone
                                           CanvasCase{1920, 1080, 0.5625f, {3413.33f, 1920}})); // landscape

TEST(View, AZeroSizedWindowKeepsConversionsFinite) {
    View view;
    view.setScreenSize(0, 0);
    EXPECT_TRUE(std::isfinite(view.screenToWorldPoint({0, 0, 0}).x));
    EXPECT_GT(view.uiScale(), 0);
}

// --- input

InputSnapshot pointerAt(bool held, Vec2 at) {
    InputSnapshot s;
    s.pointerHeld = held;
    s.pointer = at;
    return s;
}

TEST(Input, PressAndReleaseComeFromTheFrameBefore) {
    struct Step {
        bool held;
        bool down, stillHeld, up;
    };
    // Down is true just in the first held frame and up just in the first frame after it. The last
    // row presses again, to show that a release leaves the next press working.
    const Step steps[] = {
        {false, false, false, false}, {true, true, true, false},    {true, false, true, false},
        {false, false, false, true},  {false, false, false, false}, {true, true, true, false},
    };
    Input input;
    int frame = 0;
    for (const Step& s : steps) {
        input.advance(pointerAt(s.held, {10, 20}), 1920);
        EXPECT_EQ(input.getMouseButtonDown(), s.down) << "frame " << frame;
        EXPECT_EQ(input.getMouseButton(), s.stillHeld) << "frame " << frame;
        EXPECT_EQ(input.getMouseButtonUp(), s.up) << "frame " << frame;
        ++frame;
    }
}

TEST(Input, PointsTurnFromTopLeftToYUp) {
    Input input;
    InputSnapshot s = pointerAt(true, {100, 20});
    s.touches = {{100, 20}, {300, 1900}};
    input.advance(s, 1920);
    // The second argument of advance is the screen height, and y becomes height minus y: 1920 - 20
    // = 1900 for the pointer, 1920 - 1900 = 20 for the second touch.
    EXPECT_EQ(input.mousePosition(), (Vec3{100, 1900, 0}));
    EXPECT_EQ(input.getTouch(1).position, (Vec3{300, 20, 0}));
}

TEST(Input, OnlyNewFingersHaveBegun) {
    Input input;
    InputSnapshot one = pointerAt(true, {0, 0});
    one.touches = {{1, 1}};
    InputSnapshot two = one;
    two.touches.push_back({5, 5});
    input.advance(one, 100);
    EXPECT_TRUE(input.getTouch(0).began);
    input.advance(two, 100);
    EXPECT_FALSE(input.getTouch(0).began);
    EXPECT_TRUE(input.getTouch(1).began);
    input.advance(two, 100);
    EXPECT_FALSE(input.getTouch(1).began);
    EXPECT_EQ(input.touchCount(), 2);
}

TEST(Input, WheelAndBackKeyLastOneFrame) {
    Input input;
    InputSnapshot s;
    s.wheel = 1;
    s.backKey = true;
    input.advance(s, 100);
    EXPECT_EQ(input.mouseScrollDelta(), 1);
    EXPECT_TRUE(input.backKeyDown());
    // A snapshot with nothing set must clear both values, or one turn of the wheel would go on
    // scrolling.
    input.advance(InputSnapshot{}, 100);
    EXPECT_EQ(input.mouseScrollDelta(), 0);
    EXPECT_FALSE(input.backKeyDown());
}

} // namespace
} // namespace tessera
