// Cells left per colour: each palette button's ring fills with the coloured share of its
// colour, and a press held on a button tells how many cells are left without selecting it.
#include "colouring/palette_rings.h"
#include "colouring/screen_rig.h"
#include "presentation/toast.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

// 4 x 3: two red cells along the bottom left (colour 0), nine blue (colour 1), one blank.
struct RingScreen : ::testing::Test {
    ScreenRig rig;
    void SetUp() override {
        rig.builtIn(0, 4, leavingPicture(), greyOf(4, 3));
        rig.open();
    }
    GameObject& button(int i) const { return *rig.gm->colorButtonList->child(i); }
    float ring(int i) {
        rig.headless.frame();
        return button(i).findChild("ring")->image->fillAmount();
    }
    void holdOn(int i, float seconds) {
        const Vec2 at = rig.headless.centreOf(button(i));
        rig.headless.press(at.x, at.y);
        rig.headless.seconds(seconds);
        rig.headless.release();
    }
};

TEST_F(RingScreen, RingsFillWithTheColouredShareOfTheirColour) {
    EXPECT_EQ(ring(0), 0);
    EXPECT_EQ(ring(1), 0);
    rig.tap(0, 0);
    EXPECT_FLOAT_EQ(ring(0), 0.5f);
    EXPECT_EQ(ring(1), 0);
    EXPECT_EQ(button(0).findChild("ring")->image->fillMethod, FillMethod::Radial);

    rig.tap(1, 0); // the last red cell: the check mark replaces the number, the ring is full
    EXPECT_FLOAT_EQ(ring(0), 1);
    EXPECT_EQ(button(0).child(0)->text->text, rig.gm->check);
    rig.gm->paintbucket(); // every blue cell at once
    EXPECT_FLOAT_EQ(ring(1), 1);
}

TEST_F(RingScreen, AResumedPictureShowsItsRingsAtOnce) {
    rig.tap(0, 0);
    rig.headless.click(button(1));
    rig.tap(2, 1);
    rig.clickNamed("back");
    rig.headless.frames(3);
    rig.open();
    rig.gm->yes();
    EXPECT_FLOAT_EQ(ring(0), 0.5f);
    EXPECT_FLOAT_EQ(ring(1), 1.0f / 9);
}

TEST_F(RingScreen, ALongPressSaysHowManyCellsAreLeftWithoutSelecting) {
    rig.headless.click(button(1));
    rig.tap(2, 1);
    rig.headless.click(button(0));
    holdOn(1, 0.7f);
    ASSERT_TRUE(Toast::current);
    EXPECT_EQ(Toast::current->toast_Text->text, "8 left");
    EXPECT_EQ(rig.gm->currentIndex, 0) << "the long press selected the colour";
}

TEST_F(RingScreen, AShortPressSelectsAndSaysNothing) {
    holdOn(1, 0.2f);
    EXPECT_EQ(rig.gm->currentIndex, 1);
    EXPECT_NE(Toast::current->toast_Text->text, "9 left");
}

} // namespace
} // namespace tessera::testing
