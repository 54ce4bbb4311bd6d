// The finished picture leaving the game: saved to the player's pictures or shared.
#include "screen_rig.h"

#include "platform/doubles.h"
#include "presentation/toast.h"
#include "sharing/sharing.h"

#include <gtest/gtest.h>

#include <regex>

namespace tessera::testing {
namespace {

// Opens a small picture with recording doubles in place of the gallery, share sheet, permissions,
// analytics and installed packages, then calls the export methods of the screen directly. The
// tests decode the bytes or the file that reach a double and compare them with the picture. The
// doubles are declared before the screen because its options take their addresses, and so they
// also outlive it. The handlers of a completed share are static, so the rig clears them before and
// after each test.
struct ExportRig {
    RecordingGallerySaver saver;
    RecordingShareSheet sheet;
    ScriptedPermissions permissions;
    RecordingAnalytics analytics;
    FakePackages packages;
    ScreenRig rig{options()};

    ExportRig() {
        Sharing::AppShared.clear();
        // Granted from the start, so only the permission test has to deal with asking.
        permissions.status[GameManager::kWritePermission] = PermissionStatus::Granted;
        rig.builtIn(0, 0, leavingPicture(), greyOf(4, 3));
        rig.open();
    }
    // A handler may capture locals of its test by reference, so none may stay registered for the
    // next one.
    ~ExportRig() { Sharing::AppShared.clear(); }

    HeadlessOptions options() {
        HeadlessOptions o;
        o.services.gallerySaver = &saver;
        o.services.shareSheet = &sheet;
        o.services.permissions = &permissions;
        o.services.analytics = &analytics;
        o.services.packages = &packages;
        return o;
    }
    // A toast object may exist without being visible, so its opacity decides.
    bool toastShown() const { return Toast::current && Toast::current->_canvasGroup->alpha == 1.0f; }
    // Matches the text and a value of zero; an event with the same text and another value does not
    // count.
    bool sent(const std::string& event) const {
        for (const auto& e : analytics.events)
            if (e.text == event && e.value == 0.0f) return true;
        return false;
    }
};

TEST(Export, ASaveWritesThePictureAtItsOwnSizeIntoTheAppsAlbumAndSaysSo) {
    ExportRig x;
    x.rig.tap(0, 0);
    x.rig.gm->savetoGallery();
    ASSERT_EQ(x.saver.saved.size(), 1u);
    const SavedImage& saved = x.saver.saved[0];
    EXPECT_EQ(saved.album, "Tessera");
    EXPECT_TRUE(std::regex_match(saved.fileName, std::regex(R"(Tessera_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)")))
        << saved.fileName;
    const Texture image = decoded(saved.png);
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 3);
    EXPECT_EQ(image.getPixel(0, 0), kRed) << "the coloured cell";
    EXPECT_EQ(image.getPixel(2, 0), x.rig.gm->greyTexture2D->getPixel(2, 0)) << "grey where nothing was coloured";
    EXPECT_TRUE(x.toastShown());
    EXPECT_EQ(Toast::current->toast_Text->text, "Saved to Gallery ");
    EXPECT_TRUE(x.sent("SaveToGallery"));
}

TEST(Export, AFailedSaveShowsNoToast) {
    ExportRig x;
    x.saver.answer = false;
    x.rig.gm->savetoGallery();
    // The saver was called and answered no, so the missing toast comes from its answer and not
    // from a save that never started.
    EXPECT_EQ(x.saver.saved.size(), 1u);
    EXPECT_FALSE(x.toastShown());
}

TEST(Export, ThePermissionIsAskedForOrSentToTheSettings) {
    ExportRig x;
    // Three states in turn: never asked and then refused, already denied, and never asked and then
    // granted. Only the last one reaches the saver.
    x.permissions.status.clear(); // never asked
    x.permissions.answers[GameManager::kWritePermission] = false;
    x.rig.gm->savetoGallery();
    EXPECT_EQ(x.permissions.requested.size(), 1u);
    EXPECT_TRUE(x.saver.saved.empty());

    x.permissions.status[GameManager::kWritePermission] = PermissionStatus::Denied;
    x.rig.gm->savetoGallery();
    // A permission already denied leads to the settings page and still saves nothing.
    EXPECT_EQ(x.permissions.settingsOpened, 1);
    EXPECT_TRUE(x.saver.saved.empty());

    x.permissions.status.clear();
    x.permissions.answers.clear(); // granted when asked
    x.rig.gm->savetoGallery();
    EXPECT_EQ(x.saver.saved.size(), 1u);
}

TEST(Export, ASharedPictureIsTheComposedPictureAndACompletedShareRunsTheHandler) {
    ExportRig x;
    int runs = 0;
    Sharing::AppShared.add([&runs] { ++runs; });
    x.rig.gm->share();
    ASSERT_EQ(x.sheet.shares.size(), 1u);
    EXPECT_EQ(x.sheet.shares[0].filePath, x.rig.data("screenshot.png"));
    const Texture image = decoded(Files::readAllBytes(x.sheet.shares[0].filePath));
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 3);
    // The handler runs once for the one share that the sheet reports as completed.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(x.sent("ShareEvent"));
}

TEST(Export, TheFacebookShareWithoutTheAppWritesTheFileAndStops) {
    ExportRig x;
    x.rig.gm->shareFB(nullptr);
    EXPECT_TRUE(Files::exists(x.rig.data("screenshot.png")));
    // The file and the event come before the check for the app, so both exist although the sheet
    // was never opened.
    EXPECT_TRUE(x.sheet.shares.empty());
    EXPECT_TRUE(x.sent("FaceBookShareEvent"));
    x.packages.installed = {"com.facebook.katana"};
    x.rig.gm->shareFB(makeTexture(99, 99));
    ASSERT_EQ(x.sheet.shares.size(), 1u);
    EXPECT_EQ(decoded(Files::readAllBytes(x.sheet.shares[0].filePath)).width(), 4) << "the passed picture is not used";
}

TEST(Export, FinishingAPictureCountsItForTheRatingQuestion) {
    ExportRig x;
    // The counter is static and keeps what earlier tests in the same process added.
    GlobalValues::numberofModelsCompleted = 0;
    for (int y = 0; y < 3; ++y)
        for (int colour = 0; colour < 2; ++colour) {
            // colorSelection takes no argument and works from the current button, so the button is
            // set first.
            x.rig.gm->currentColorButton = x.rig.gm->colorButtonList->child(colour);
            x.rig.gm->colorSelection();
            // Both colours are tried on every cell of a row, so half of the taps or more meet a
            // cell of the other colour or the blank one. The last blue cell is (2, 2); the tap on
            // the blank (3, 2) after it must not count the picture again.
            for (int px = 0; px < 4; ++px) x.rig.tap(px, y);
        }
    EXPECT_TRUE(x.rig.gm->isTextureComplete);
    EXPECT_EQ(GlobalValues::numberofModelsCompleted, 1);
}

} // namespace
} // namespace tessera::testing
