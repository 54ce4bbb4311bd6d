// The timelapse and the colouring sheet from the colouring screen: offered when they make
// sense, made off the main thread while the frames go on, and saved through the gallery
// saver into the app's album.
#include "colouring/screen_rig.h"
#include "export/keepsakes.h"
#include "platform/doubles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace tessera::testing {
namespace {

struct KeepsakeRig {
    RecordingGallerySaver saver;
    ScreenRig screen{HeadlessOptions{.services = Services{.gallerySaver = &saver}}};
    Keepsakes* keepsakes = nullptr;

    KeepsakeRig() {
        screen.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
        screen.open();
        keepsakes = screen.engine.find("Canvas")->getBehaviour<Keepsakes>();
    }

    void finishPicture() {
        screen.gm->paintbucket(); // red
        screen.gm->paintbucket(); // then blue, selected once red was done
        screen.headless.frame();
    }

    // Frames until the keepsake is saved (the worker takes real time); one that never ends
    // fails the test.
    void waitUntilSaved() {
        for (int i = 0; i < 2000 && keepsakes->busy(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            screen.headless.frame();
        }
        ASSERT_FALSE(keepsakes->busy());
    }
};

TEST(Keepsakes, TheTimelapseIsOfferedOnceThePictureIsFinishedAndSavedAsAGif) {
    KeepsakeRig rig;
    ASSERT_NE(rig.keepsakes, nullptr);
    rig.screen.gm->done(true); // the preview: the sheet is there, the timelapse not yet
    rig.screen.headless.seconds(1.2f);
    EXPECT_FALSE(rig.keepsakes->timelapseButton->activeSelf());
    EXPECT_TRUE(rig.screen.engine.find("printSheet")->activeInHierarchy());

    RecordingGallerySaver& saver = rig.saver;
    rig.screen.gm->back(); // out of the preview
    rig.finishPicture();
    rig.screen.headless.seconds(1.2f);
    ASSERT_TRUE(rig.screen.clickNamed("exportTimelapse"));
    rig.waitUntilSaved();

    ASSERT_EQ(saver.saved.size(), 1u);
    EXPECT_EQ(saver.saved[0].album, "Tessera");
    EXPECT_TRUE(saver.saved[0].fileName.rfind("Tessera_", 0) == 0) << saver.saved[0].fileName;
    EXPECT_TRUE(saver.saved[0].fileName.ends_with(".gif")) << saver.saved[0].fileName;
    EXPECT_EQ(std::string(saver.saved[0].png.begin(), saver.saved[0].png.begin() + 6), "GIF89a");
    EXPECT_EQ(rig.keepsakes->lastSaved(), "Tessera/" + saver.saved[0].fileName);
}

TEST(Keepsakes, TheSheetIsAPdfAndAFailedSaveSaysSoWithoutClaimingSuccess) {
    for (const bool writes : {true, false}) {
        KeepsakeRig rig;
        rig.saver.answer = writes;
        rig.finishPicture();
        rig.screen.headless.seconds(1.2f);
        ASSERT_TRUE(rig.screen.clickNamed("printSheet"));
        EXPECT_TRUE(rig.keepsakes->busy() || !rig.saver.saved.empty());
        rig.waitUntilSaved();
        ASSERT_EQ(rig.saver.saved.size(), 1u);
        EXPECT_TRUE(rig.saver.saved[0].fileName.ends_with(".pdf"));
        EXPECT_EQ(std::string(rig.saver.saved[0].png.begin(), rig.saver.saved[0].png.begin() + 5), "%PDF-");
        EXPECT_EQ(rig.keepsakes->lastSaved().empty(), !writes);
    }
}

TEST(Keepsakes, LeavingTheScreenWhileOneIsMadeStillWritesIt) {
    KeepsakeRig rig;
    rig.finishPicture();
    rig.screen.headless.seconds(1.2f);
    ASSERT_TRUE(rig.screen.clickNamed("exportTimelapse"));
    rig.screen.engine.loadScene("Gallery");
    rig.screen.headless.frame();
    EXPECT_EQ(rig.saver.saved.size(), 1u);
}

} // namespace
} // namespace tessera::testing
