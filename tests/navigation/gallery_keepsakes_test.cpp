// The gallery's long press: it opens the picture's keepsake menu instead of the picture,
// offers the timelapse only for a finished picture, and a drag or a short tap stays what
// it was.
#include "export/keepsake_menu.h"
#include "navigation_rig.h"
#include "platform/doubles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tessera::testing {
namespace {

constexpr Colour kRed{1, 0, 0, 1};

class GalleryKeepsakes : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.startHome();
        for (int model : {0, 1}) {
            rig.writeGrey(2, model);
            rig.headless.writeAssetPng("List/2/Color/" + std::to_string(model), *fixtureTexture(4, 4, kRed));
        }
        rig.writeFile("List/2/1c.png", fixtureTexture(4, 4, kRed)); // picture 1 is finished
        GlobalValues::isCameraSelected = false;
        GlobalValues::currentCategory = 2;
        rig.engine.loadScene("Gallery");
        rig.headless.frames(2);
    }

    void holdOn(const std::string& cell, float seconds, float dragBy = 0) {
        const Vec2 at = rig.headless.centreOf(*rig.shown(cell));
        rig.headless.press(at.x, at.y);
        rig.headless.move(at.x, at.y + dragBy);
        rig.headless.seconds(seconds);
        rig.headless.release();
        rig.headless.frame();
    }

    KeepsakeMenu& menu() { return *rig.shown("Canvas")->getBehaviour<KeepsakeMenu>(); }

    RecordingGallerySaver saver;
    NavigationRig rig{HeadlessOptions{.services = Services{.gallerySaver = &saver}}};
};

TEST_F(GalleryKeepsakes, ALongPressOpensTheMenuAndTheSheetIsSaved) {
    holdOn("picture0", 0.7f);
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_FALSE(rig.isShown("loadingPanel"));
    ASSERT_TRUE(rig.isShown("keepsakePanel"));
    EXPECT_EQ(menu().title->text, "Search Engines 1");
    EXPECT_FALSE(menu().timelapseButton->activeSelf());

    rig.headless.seconds(0.6f);
    ASSERT_TRUE(rig.headless.click("printSheet"));
    EXPECT_FALSE(rig.isShown("keepsakePanel"));
    for (int i = 0; i < 1000 && saver.saved.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rig.headless.frame();
    }
    ASSERT_EQ(saver.saved.size(), 1u);
    EXPECT_TRUE(saver.saved[0].fileName.ends_with(".pdf"));
}

TEST_F(GalleryKeepsakes, AFinishedPictureOffersItsTimelapse) {
    holdOn("picture1", 0.7f);
    ASSERT_TRUE(rig.isShown("keepsakePanel"));
    EXPECT_TRUE(menu().timelapseButton->activeSelf());
    ASSERT_TRUE(menu().chosen().has_value());
    EXPECT_TRUE(menu().chosen()->finished());
}

TEST_F(GalleryKeepsakes, AShortPressOrADragOpensNoMenu) {
    holdOn("picture0", 0.7f, 40); // a drag: the list scrolls
    EXPECT_FALSE(rig.isShown("keepsakePanel"));
    rig.headless.seconds(2); // the list comes to rest
    holdOn("picture0", 0.3f); // a tap: the picture opens
    rig.headless.frames(3);
    EXPECT_EQ(rig.engine.sceneName(), "Main");
}

} // namespace
} // namespace tessera::testing
