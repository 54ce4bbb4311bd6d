/*
 * Drives the capture screen from live camera to stored picture. The usual path is to open the
 * gallery, push a frame, click Preview to freeze it, adjust the slider or the colours, and click
 * Process. Process writes a colour and a grey file under the next number, raises the stored
 * counter, adds to the global lists and opens the colouring scene. Tests leave this path at
 * different points and check that state, files and lists still agree.
 */
#include "camera/capture_rig.h"

#include "base/png_codec.h"
#include "camera/pixelation.h"
#include "navigation/simple_demo.h"

#include <gtest/gtest.h>

#include <set>

namespace tessera::testing {
namespace {

using State = CameraController::State;

class CaptureTest : public ::testing::Test {
  protected:
    CaptureRig rig;
    // Refers into rig, so it has to be declared after it.
    Headless& headless = rig.nav.headless;
};

TEST_F(CaptureTest, AnEmptyCameraGalleryOpensOnTheLiveCameraAtSeventyFive) {
    rig.openCameraGallery();
    ASSERT_EQ(rig.cameras.streams.size(), 1u);
    EXPECT_EQ(rig.cameras.last().requestedFPS(), 24.0f);
    EXPECT_TRUE(rig.cameras.last().isPlaying());
    EXPECT_EQ(rig.camera().state, State::Capturing);
    // The slider starts in the middle, halfway between sides of 50 and 100.
    EXPECT_EQ(rig.camera().PictureSize(), 75);
    EXPECT_TRUE(rig.nav.isShown("capturingContainer"));
    EXPECT_FALSE(rig.nav.isShown("previewContainer"));
    EXPECT_FALSE(rig.nav.isShown("SwitchCamera")); // one camera
    EXPECT_FALSE(rig.nav.isShown("scroller"));
}

TEST_F(CaptureTest, AnUprightFrameGivesTheCentresOfTheBottomLeftSquare) {
    rig.openCameraGallery();
    rig.showFrame(codedFrame(640, 480));
    // The square's side is the frame's shorter side. Each of the 75 blocks is 480 / 75 = 6.4
    // pixels wide, so the first centre is 3.2, read as 3, and the last is 74.5 * 6.4 = 476.8, read
    // as 476.
    EXPECT_EQ(rig.camera().textureSize, 480);
    EXPECT_EQ(rig.sample(0, 0), (Source{3, 3}));
    EXPECT_EQ(rig.sample(74, 74), (Source{476, 476}));
    // The square sits at the left edge of the 640 pixels, not in the middle.
    for (int x = 0; x < 75; ++x) EXPECT_LT(rig.sample(x, 40).x, 480) << x;
    // The grey picture is the grey of those samples.
    const TextureRef grey = rig.camera().displayTexture;
    ASSERT_EQ(grey->width(), 75);
    const float g = greyValue(Colour::rgb(3, 3, 0));
    // Half a byte step of tolerance covers storing the grey in eight bits.
    EXPECT_NEAR(grey->getPixel(0, 0).r, g, 0.5f / 255);
}

TEST_F(CaptureTest, AQuarterTurnedFrameIsReadTurnedBack) {
    rig.openCameraGallery();
    rig.showFrame(codedFrame(640, 480, 90));
    // The upright reading would be (3, 3). Turned by 90, the column comes from the far end, 479 -
    // 3 = 476, and the row from x.
    EXPECT_EQ(rig.sample(0, 0), (Source{476, 3}));
}

TEST_F(CaptureTest, TheShutterFreezesTheFrameAndTheSliderResizesThePreviewAtOnce) {
    rig.openCameraGallery();
    rig.showFrame(codedFrame(640, 480));
    ASSERT_TRUE(headless.click("Preview"));
    EXPECT_EQ(rig.camera().state, State::Previewing);
    EXPECT_FALSE(rig.cameras.last().isPlaying());
    EXPECT_TRUE(rig.nav.isShown("previewContainer"));
    rig.cameras.last().push(codedFrame(640, 480, 90)); // a frame after the shutter is not taken
    rig.camera().difficultySlider->setValue(1);
    headless.frame();
    EXPECT_EQ(rig.camera().displayTexture->width(), 100);
    // At side 100 a block is 4.8 wide with its centre at 2.4, read as 2. Had the later, turned
    // frame been taken, this would be (477, 2).
    EXPECT_EQ(rig.sample(0, 0), (Source{2, 2}));
}

TEST_F(CaptureTest, BackFromThePreviewReturnsToTheSameCameraWithTheSliderInTheMiddle) {
    rig.openCameraGallery();
    rig.showFrame(codedFrame(64, 64));
    headless.click("Preview");
    // Moved off the middle first, so the 75 below shows that going back resets the slider.
    rig.camera().difficultySlider->setValue(0);
    headless.backKey();
    EXPECT_EQ(rig.camera().state, State::Capturing);
    EXPECT_EQ(rig.camera().PictureSize(), 75);
    EXPECT_EQ(rig.cameras.streams.size(), 1u);
    EXPECT_TRUE(rig.cameras.last().isPlaying());
    EXPECT_TRUE(rig.nav.isShown("canvas"));
}

TEST_F(CaptureTest, TheFirstPhotoIsNumberZeroAndOpensOnTheColouringScreen) {
    rig.openCameraGallery();
    rig.showFrame(codedFrame(640, 480));
    headless.click("Preview");
    rig.camera().difficultySlider->setValue(0);
    headless.frame();
    headless.click("Process");
    EXPECT_EQ(rig.counter(), 1);
    // The list holds file numbers, while currentModel is a position in that list. Both are 0 here;
    // the test with three pictures tells them apart.
    EXPECT_EQ(GlobalValues::cameraListTrack, std::vector<int>{0});
    EXPECT_EQ(GlobalValues::currentModel, 0);
    EXPECT_EQ(rig.nav.engine.sceneName(), "Main");
    const auto colour = decodePng(Files::readAllBytes(rig.nav.data("Camera/Color/0.png")));
    const auto grey = decodePng(Files::readAllBytes(rig.nav.data("Camera/Greyscale/0.png")));
    ASSERT_TRUE(colour && grey);
    EXPECT_EQ(colour->width, 50);
    EXPECT_EQ(grey->width, 50);
    // Picture pixel (0, 0) is frame pixel (4, 4): step 9.6, centre 4.8 (rows bottom first).
    EXPECT_EQ(colour->pixels[0], 4);
    EXPECT_EQ(colour->pixels[1], 4);
    EXPECT_EQ(colour->pixels[3], 255);
}

TEST_F(CaptureTest, ProcessingWithThreePicturesMakesTheFourthCell) {
    // Gaps in the numbers separate position from file number: the new picture gets position 3 but
    // number 6, taken from the counter rather than from the length of the list.
    for (int id : {0, 3, 5}) rig.nav.writeCameraPicture(id, false);
    keys::counter.write(rig.nav.engine.prefs(), 6);
    rig.openCameraGallery();
    ASSERT_EQ(GlobalValues::cameraList.size(), 3u);
    headless.click("startCapturing");
    rig.showFrame(codedFrame(100, 100));
    headless.click("Preview");
    headless.click("Process");
    EXPECT_EQ(GlobalValues::currentModel, 3);
    EXPECT_EQ(GlobalValues::selectedCameraModelIndex, 3);
    EXPECT_EQ(GlobalValues::cameraListTrack.back(), 6);
    EXPECT_EQ(GlobalValues::cameraList.size(), 4u);
    EXPECT_EQ(rig.counter(), 7);
    EXPECT_TRUE(rig.exists("Camera/Greyscale/6.png"));
}

TEST_F(CaptureTest, ANumberFreedByADeletionIsNeverUsedAgain) {
    rig.openCameraGallery();
    rig.showFrame(codedFrame(64, 64));
    headless.click("Preview");
    headless.click("Process");
    ASSERT_EQ(rig.counter(), 1);
    // Names the picture that deleteTexture removes, so it is set first. The files are checked only
    // after 0.3 seconds have run.
    GlobalValues::deleteIdentifier = 0;
    rig.nav.engine.loadScene("Gallery");
    headless.frame();
    rig.gallery().deleteTexture();
    headless.seconds(0.3f);
    EXPECT_FALSE(rig.exists("Camera/Greyscale/0.png"));
    headless.backKey(); // the capture view of an empty gallery is not shown: back goes home
    rig.openCameraGallery();
    rig.showFrame(codedFrame(64, 64));
    headless.click("Preview");
    headless.click("Process");
    // The gallery is empty again, yet the next file is 1: the counter does not go back when a
    // picture is deleted.
    EXPECT_TRUE(rig.exists("Camera/Greyscale/1.png"));
    EXPECT_EQ(GlobalValues::cameraListTrack, std::vector<int>{1});
    EXPECT_EQ(rig.counter(), 2);
}

TEST_F(CaptureTest, ProcessingBeforeAnyFrameStoresNothing) {
    rig.openCameraGallery();
    headless.click("Preview");
    // Calls the method itself, so the result does not depend on whether the button can be clicked.
    rig.camera().Process();
    headless.frame();
    EXPECT_EQ(rig.counter(), 0);
    EXPECT_FALSE(rig.exists("Camera/Color/0.png"));
    EXPECT_EQ(rig.nav.engine.sceneName(), "Gallery");
}

TEST_F(CaptureTest, APictureThatCannotBeStoredLeavesNoHalfAndStaysOnThePreview) {
    rig.openCameraGallery();
    rig.showFrame(codedFrame(64, 64));
    headless.click("Preview");
    // A file where the grey folder should be: the colour picture is written, the grey one cannot be.
    ASSERT_TRUE(Files::createDirectory(rig.nav.data("Camera")));
    ASSERT_TRUE(Files::writeText(rig.nav.data("Camera/Greyscale"), "in the way"));
    headless.click("Process");
    // The colour half must be removed once the grey half fails. The counter also stays at 0, so
    // number 0 is still free for another try.
    EXPECT_FALSE(rig.exists("Camera/Color/0.png"));
    EXPECT_EQ(rig.counter(), 0);
    EXPECT_TRUE(GlobalValues::cameraList.empty());
    EXPECT_EQ(rig.nav.engine.sceneName(), "Gallery");
    EXPECT_EQ(rig.camera().state, State::Previewing);
}

TEST_F(CaptureTest, BackFromCapturingWithPicturesStopsTheCameraAndShowsTheList) {
    rig.nav.writeCameraPicture(0, false);
    rig.openCameraGallery();
    EXPECT_TRUE(rig.cameras.streams.empty()); // the list first, no camera yet
    // With a picture stored, the camera starts only on this click.
    headless.click("startCapturing");
    ASSERT_TRUE(rig.cameras.last().isPlaying());
    headless.click("back");
    EXPECT_FALSE(rig.cameras.last().isPlaying());
    EXPECT_EQ(rig.camera().state, State::None);
    EXPECT_TRUE(rig.nav.isShown("scroller"));
    EXPECT_FALSE(rig.nav.isShown("canvas"));
}

TEST_F(CaptureTest, ChoosingFewerColoursPosterisesThePreviewAndThePictureFiles) {
    rig.openCameraGallery();
    rig.showFrame(codedFrame(200, 200));
    headless.click("Preview");
    EXPECT_EQ(rig.camera().coloursLabel->text, "As photographed");
    headless.click("nextColours");
    EXPECT_EQ(rig.camera().colours, 12);
    EXPECT_EQ(rig.camera().coloursLabel->text, "12 colours");
    std::set<std::uint32_t> greys;
    const Texture& shown = *rig.camera().displayTexture;
    // Counts distinct greys. Truncation may land one below the stored byte, but equal bytes give
    // equal numbers, so the count holds.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) greys.insert(static_cast<std::uint32_t>(shown.getPixel(x, y).r * 255));
    EXPECT_LE(greys.size(), 12u);
    headless.click("Process");
    const auto colour = decodePng(Files::readAllBytes(rig.nav.data("Camera/Color/0.png")));
    ASSERT_TRUE(colour);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < colour->pixels.size(); i += 4) {
        const auto* p = &colour->pixels[i];
        // Packs the three channels into one number so that the set counts whole colours.
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        // Every channel must lie on one of eleven levels, the tenths of 255 rounded: 0, 26, 51, 77
        // and so on. A byte of 128 gives step 5 and comes back as 128, while 130 also gives step 5
        // and would fail.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p[c], static_cast<int>(std::lround(std::lround(p[c] / 25.5) * 25.5)));
    }
    EXPECT_LE(colours.size(), 12u);
    // The upper limit alone would also pass for a picture flattened to a single colour.
    EXPECT_GE(colours.size(), 6u);
}

TEST_F(CaptureTest, TheColourChoiceGoesRoundTheFourOffers) {
    rig.openCameraGallery();
    rig.showFrame(codedFrame(64, 64));
    headless.click("Preview");
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        headless.click("nextColours");
        seen.push_back(rig.camera().colours);
    }
    // The fourth click must lead on from 36 to 0 instead of stopping at the last number.
    EXPECT_EQ(seen, (std::vector<int>{12, 24, 36, 0}));
}

class TwoCameras : public ::testing::Test {
  protected:
    CaptureRig rig{2};
    Headless& headless = rig.nav.headless;
};

TEST_F(TwoCameras, EveryEntryFromTheGallerySwitchesToTheOtherCamera) {
    rig.nav.writeCameraPicture(0, false);
    rig.openCameraGallery();
    headless.click("startCapturing");
    EXPECT_TRUE(rig.nav.isShown("SwitchCamera"));
    // The first entry already moves on from camera 0 to camera 1, and the second wraps round to 0.
    // The button makes the same step without leaving the capture screen.
    EXPECT_EQ(rig.cameras.last().deviceName(), "camera 1");
    headless.click("back");
    headless.click("startCapturing");
    EXPECT_EQ(rig.cameras.last().deviceName(), "camera 0");
    headless.click("SwitchCamera");
    EXPECT_EQ(rig.cameras.last().deviceName(), "camera 1");
    EXPECT_TRUE(rig.cameras.last().isPlaying());
}

TEST_F(TwoCameras, AnEmptyGalleryStartsOnTheSecondCamera) {
    rig.openCameraGallery();
    EXPECT_EQ(rig.cameras.last().deviceName(), "camera 1");
}

TEST(NoCamera, TheCaptureScreenAsksForAPhotoInsteadOfABlankSquare) {
    // No cameras, and the default leaves the chooser absent, so only the message can be shown.
    CaptureRig rig(0);
    rig.openCameraGallery();
    EXPECT_TRUE(rig.nav.isShown("noCameraMessage"));
    EXPECT_FALSE(rig.nav.isShown("cameraImage"));
    EXPECT_FALSE(rig.nav.isShown("choosePhoto")); // no chooser on this desktop
}

} // namespace
} // namespace tessera::testing
