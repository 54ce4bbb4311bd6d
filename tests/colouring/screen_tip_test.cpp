// The colouring screen's tip, as laid out: it goes with the first cell of the visit and
// stays off a zoomed-in picture.
#include "colouring/screen_rig.h"
#include "presentation/tip.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

struct ScreenTip : ::testing::Test {
    ScreenRig rig;
    void SetUp() override {
        rig.builtIn(0, 2, pictureOf(4, 3, [](int x, int y) { return y == 0 && x < 2 ? kRed : kBlue; }), greyOf(4, 3));
        rig.open();
    }
    float alpha() const { return rig.gm->rewardObject->opacityGroup->alpha; }
};

TEST_F(ScreenTip, GoesWithTheFirstColouredCell) {
    rig.headless.seconds(1);
    EXPECT_EQ(alpha(), 1);
    rig.tap(2, 2); // blue: not the selected colour, nothing coloured
    rig.headless.seconds(1);
    EXPECT_EQ(alpha(), 1);
    rig.tap(0, 0);
    rig.headless.seconds(1);
    EXPECT_EQ(alpha(), 0);
    rig.headless.wheel(-1); // nothing brings it back
    rig.headless.seconds(6);
    EXPECT_EQ(alpha(), 0);
}

TEST_F(ScreenTip, IsNotDrawnOverAZoomedInPicture) {
    rig.headless.wheel(3);
    EXPECT_EQ(alpha(), 0);
    rig.headless.wheel(-3);
    rig.headless.frame();
    EXPECT_EQ(alpha(), 1);
}

} // namespace
} // namespace tessera::testing
