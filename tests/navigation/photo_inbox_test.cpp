/*
 * Feeds photos to the running game, by dropping a path on the window or by answering the file
 * chooser, and checks the scene, camera state and saved files that follow. Photos live in the
 * rig's map from path to frame, so a path missing from it acts as a file that is no photo. A
 * readable drop ends in the gallery's preview whichever screen it came from, and Process then
 * turns it into a picture in the main scene.
 */
#include "camera/capture_rig.h"
#include "colouring/game_manager.h"
#include "presentation/toast.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

using State = CameraController::State;

class PhotoInboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.cameras.photos["/photos/cat.jpg"] = codedFrame(300, 200);
        rig.nav.startHome();
    }
    // The path is offered for one frame, so one drop is taken once. The second frame runs with an
    // empty list and gives what the drop began time to show.
    void drop(const std::string& path) {
        headless.input().droppedFiles = {path};
        headless.frame();
        headless.input().droppedFiles.clear();
        headless.frame();
    }
    // Call it only while an inbox is current and has its toast, since both pointers are followed
    // directly.
    const Toast& toast() const { return *PhotoInbox::current->toast; }

    // Must stay above the reference below, which is bound to a member of this rig.
    CaptureRig rig;
    Headless& headless = rig.nav.headless;
};

TEST_F(PhotoInboxTest, APhotoDroppedOnTheHomeScreenOpensItsPreviewInMyPhotos) {
    drop("/photos/cat.jpg");
    EXPECT_EQ(rig.nav.engine.sceneName(), "Gallery");
    EXPECT_TRUE(GlobalValues::isCameraSelected);
    EXPECT_EQ(rig.camera().state, State::Previewing);
    // A 300 by 200 frame gives 200, the shorter side.
    EXPECT_EQ(rig.camera().textureSize, 200);
    EXPECT_TRUE(rig.nav.isShown("previewContainer"));
    EXPECT_TRUE(rig.cameras.streams.empty()); // the webcam was never started
    headless.click("Process");
    EXPECT_EQ(rig.nav.engine.sceneName(), "Main");
    EXPECT_TRUE(rig.exists("Camera/Color/0.png"));
}

TEST_F(PhotoInboxTest, BackFromADroppedPhotosPreviewGoesToTheLiveCamera) {
    drop("/photos/cat.jpg");
    headless.click("retake");
    EXPECT_EQ(rig.camera().state, State::Capturing);
    ASSERT_EQ(rig.cameras.streams.size(), 1u);
    EXPECT_TRUE(rig.cameras.last().isPlaying());
}

TEST_F(PhotoInboxTest, APhotoDroppedOnTheCaptureScreenReplacesTheLiveCamera) {
    GlobalValues::isCameraSelected = true;
    rig.nav.loader().loadAllCameraSprites();
    headless.frame();
    ASSERT_TRUE(rig.cameras.last().isPlaying());
    // Taken before the drop: an equal count afterwards means the gallery was not loaded a second
    // time.
    const int loads = rig.nav.engine.sceneLoadCount();
    drop("/photos/cat.jpg");
    EXPECT_EQ(rig.nav.engine.sceneLoadCount(), loads);
    EXPECT_EQ(rig.camera().state, State::Previewing);
    EXPECT_FALSE(rig.cameras.last().isPlaying());
}

TEST_F(PhotoInboxTest, AFileThatIsNoPhotoGetsAToastAndChangesNothing) {
    drop("/photos/notes.txt");
    EXPECT_EQ(rig.nav.engine.sceneName(), "Home");
    EXPECT_FALSE(GlobalValues::isCameraSelected);
    EXPECT_EQ(toast().toast_Text->text, "Could not read that photo");
    EXPECT_EQ(toast()._canvasGroup->alpha, 1);
    // The missing folder shows that the refused drop wrote no camera files.
    EXPECT_FALSE(Files::directoryExists(rig.nav.data("Camera")));
}

TEST_F(PhotoInboxTest, APhotoDroppedOnAPictureKeepsItsColouringFirst) {
    drop("/photos/cat.jpg");
    headless.click("Process");
    headless.frames(3);
    ASSERT_EQ(rig.nav.engine.sceneName(), "Main");
    auto* game = rig.nav.shown("Main Camera")->getBehaviour<GameManager>();
    ASSERT_TRUE(game && game->colorTexture2D);
    game->IsUserColorTheTexture = true; // as after painting a cell
    rig.cameras.photos["/photos/dog.png"] = codedFrame(80, 80);
    drop("/photos/dog.png");
    EXPECT_EQ(rig.nav.engine.sceneName(), "Gallery");
    // Number 0 is the picture processed above. The second drop itself has to write its progress
    // and thumbnail, as the test never asks for a save.
    EXPECT_TRUE(rig.exists("Camera/List/0c.png"));
    EXPECT_TRUE(rig.exists("Camera/List/0.png"));
    EXPECT_EQ(rig.camera().state, State::Previewing);
}

TEST(PhotoChooser, TheChosenFileOpensItsPreviewAndACancelChangesNothing) {
    CaptureRig rig(1, true);
    rig.cameras.photos["/photos/cat.jpg"] = codedFrame(300, 200);
    rig.openCameraGallery();
    ASSERT_TRUE(rig.nav.headless.click("choosePhoto"));
    EXPECT_EQ(rig.chooser.opened, 1);
    // Closing with no answer set is how the chooser reports a cancel, and the live camera must go
    // on.
    rig.chooser.closeNow = true; // cancelled
    rig.nav.headless.frames(2);
    EXPECT_EQ(rig.camera().state, State::Capturing);
    rig.nav.headless.click("choosePhoto");
    // The answer is in place before the close, so it is there when the closed chooser is noticed.
    rig.chooser.answer = "/photos/cat.jpg";
    rig.chooser.closeNow = true;
    rig.nav.headless.frames(2);
    EXPECT_EQ(rig.camera().state, State::Previewing);
}

} // namespace
} // namespace tessera::testing
