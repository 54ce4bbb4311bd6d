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

TEST_F(GestureScreen, AfterTheWheelThePressAndReleasePansInsteadOfPainting) {
    rig.headless.wheel(30); // in to the closest size: room to pan
    ASSERT_EQ(state(), Gesture::gesture);
    const Vec3 before = rig.gm->spriteController->position();
    const Vec2 red = rig.cell(0, 0);
    rig.headless.press(red.x, red.y);
    rig.headless.move(red.x + 20, red.y);
    rig.headless.release();
    EXPECT_EQ(rig.gm->totalColorPixels, 0);
    EXPECT_GT(rig.gm->spriteController->position().x, before.x);
    EXPECT_EQ(state(), Gesture::nothing);

    rig.tap(0, 0); // released once, taps paint again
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
