// The gesture state shared by painting and the view: pinch and wheel take a press over.
#include "colouring/screen_rig.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

using Gesture = CameraHandler::MouseGesture;

// 4 x 3: red (the selected colour 0) along the bottom-left pair, blue elsewhere.
struct GestureScreen : ::testing::Test {
    ScreenRig rig;
    void SetUp() override {
        rig.builtIn(0, 2, pictureOf(4, 3, [](int x, int y) { return y == 0 && x < 2 ? kRed : kBlue; }), greyOf(4, 3));
        rig.open();
    }
    Gesture state() const { return rig.view->mouseGesture; }
};

TEST_F(GestureScreen, ASecondFingerEndsHoldToPaintWithoutPainting) {
    const Vec2 blue = rig.cell(2, 1);
    rig.headless.press(blue.x, blue.y);
    rig.headless.seconds(0.4f); // held still: hold-to-paint over a cell it may not colour
    ASSERT_EQ(state(), Gesture::consectiveColoring);
    ASSERT_TRUE(rig.gm->brush->activeSelf());

    rig.headless.touches(blue, {900, 1500});
    EXPECT_EQ(state(), Gesture::gesture);
    EXPECT_FALSE(rig.gm->brush->activeSelf());
    const Vec2 red = rig.cell(0, 0);
    rig.headless.touches(red, {900, 1500}); // the first finger crosses a red cell
    rig.headless.lift();
    EXPECT_EQ(state(), Gesture::nothing);
    EXPECT_EQ(rig.gm->totalColorPixels, 0);
}

TEST_F(GestureScreen, TheWheelEndsHoldToPaintWithoutPainting) {
    const Vec2 blue = rig.cell(2, 1);
    rig.headless.press(blue.x, blue.y);
    rig.headless.seconds(0.4f);
    ASSERT_EQ(state(), Gesture::consectiveColoring);
    rig.headless.wheel(1);
    EXPECT_EQ(state(), Gesture::gesture);
    EXPECT_FALSE(rig.gm->brush->activeSelf());
    rig.headless.release();
    EXPECT_EQ(state(), Gesture::nothing);
    EXPECT_EQ(rig.gm->totalColorPixels, 0);
}

// A wheel has no release: a mouse player's next press after a zoom is judged afresh.
TEST_F(GestureScreen, AfterTheWheelATapOnAMatchingCellColoursIt) {
    rig.headless.wheel(30); // in to the closest size
    EXPECT_EQ(state(), Gesture::nothing);
    rig.tap(0, 0);
    EXPECT_EQ(rig.gm->totalColorPixels, 1);
}

TEST_F(GestureScreen, AfterTheWheelAHoldAndDragPaints) {
    rig.headless.wheel(30);
    const Vec2 first = rig.cell(0, 0);
    rig.headless.press(first.x, first.y);
    rig.headless.seconds(0.4f);
    ASSERT_EQ(state(), Gesture::consectiveColoring);
    const Vec2 second = rig.cell(1, 0);
    rig.headless.move(second.x, second.y);
    rig.headless.release();
    EXPECT_EQ(rig.gm->totalColorPixels, 2);
}

// A pan let go in the frame the wheel turns is still a pan, not a tap.
TEST_F(GestureScreen, APanReleasedWithAWheelTurnPaintsNothing) {
    rig.headless.wheel(30);
    const Vec2 red = rig.cell(0, 0);
    rig.headless.press(red.x, red.y);
    rig.headless.move(red.x + 20, red.y);
    ASSERT_EQ(state(), Gesture::gesture);
    rig.headless.input().wheel = 1;
    rig.headless.release();
    EXPECT_EQ(rig.gm->totalColorPixels, 0);
    EXPECT_EQ(state(), Gesture::nothing);
}

// Fingers keep the gesture until the last one lifts: after a pinch the remaining finger pans.
TEST_F(GestureScreen, AfterAPinchTheRemainingFingerPansInsteadOfPainting) {
    const Vec2 red = rig.cell(0, 0);
    rig.headless.touches(red, {900, 1500});
    rig.headless.touches(red, {1000, 1700}); // spread: closer in
    ASSERT_EQ(state(), Gesture::gesture);
    rig.headless.input().touches.resize(1); // the second finger lifts
    rig.headless.frame();
    const Vec3 before = rig.gm->spriteController->position();
    rig.headless.move(red.x + 30, red.y);
    rig.headless.move(red.x + 60, red.y);
    rig.headless.lift();
    EXPECT_EQ(rig.gm->totalColorPixels, 0);
    EXPECT_GT(rig.gm->spriteController->position().x, before.x);
    EXPECT_EQ(state(), Gesture::nothing);

    rig.tap(0, 0); // all fingers up: taps paint again
    EXPECT_EQ(rig.gm->totalColorPixels, 1);
}

TEST_F(GestureScreen, DraggingOnThePaletteMovesNoPicture) {
    rig.headless.wheel(30);
    const Vec3 before = rig.gm->spriteController->position();
    const Vec2 button = rig.headless.centreOf(*rig.gm->colorButtonList->child(0));
    rig.headless.press(button.x, button.y);
    rig.headless.move(button.x + 20, button.y);
    rig.headless.release();
    EXPECT_EQ(rig.gm->spriteController->position(), before);
}

} // namespace
} // namespace tessera::testing
