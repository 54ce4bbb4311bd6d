// Leaving the picture: what back and home write and what they put into the shared state;
// composing the thumbnail; the screen's small services.
#include "colouring/screen_rig.h"
#include "platform/doubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// The composed picture of the leaving picture after colouring cell (0, 0).
void expectComposedAfterOneCell(const Texture& t, const Texture& grey) {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(t.width(), 4);
    ASSERT_EQ(t.height(), 3);
    EXPECT_EQ(t.getPixel(0, 0), kRed);
    // An uncoloured cell is clear in the colour layer, so the grey picture shows through.
    EXPECT_EQ(t.getPixel(1, 0), grey.getPixel(1, 0));
    EXPECT_EQ(t.getPixel(2, 1), grey.getPixel(2, 1));
    EXPECT_EQ(t.getPixel(3, 2), Colour::white()); // blank cells are white in the colour layer
}

// One way out of a picture: where the picture comes from, which button is clicked, which scene
// must follow and which two files must exist.
struct LeaveCase {
    const char* name;
    bool camera;
    const char* control;
    const char* scene;
    const char* progress;  // under the data folder
    const char* thumbnail;
};

class LeavingAfterColouring : public ::testing::TestWithParam<LeaveCase> {};

// Runs one visit with a single coloured cell through each exit, then checks the three results of
// leaving: the progress file, the thumbnail file and the sprite in the shared state.
TEST_P(LeavingAfterColouring, WritesProgressAndThumbnailThenLoadsTheNextScreen) {
    const LeaveCase& c = GetParam();
    ScreenRig rig;
    const TextureRef grey = greyOf(4, 3);
    if (c.camera)
        rig.camera(12, leavingPicture(), grey);
    else
        rig.builtIn(2, 5, leavingPicture(), grey);
    rig.open();
    rig.tap(0, 0);
    ASSERT_EQ(rig.gm->totalColorPixels, 1);
    ASSERT_TRUE(rig.clickNamed(c.control));
    EXPECT_EQ(rig.engine.sceneName(), c.scene);

    // The progress file is the bare colour layer, without the grey picture: the coloured cell is
    // red, the open cell (1, 0) is clear and the blank cell (3, 2) is white. The thumbnail is the
    // composed picture, so there (1, 0) is grey.
    const Texture progress = decoded(Files::readAllBytes(rig.data(c.progress)));
    EXPECT_EQ(progress.getPixel(0, 0), kRed);
    EXPECT_EQ(progress.getPixel(1, 0), Colour::clear());
    EXPECT_EQ(progress.getPixel(3, 2), Colour::white());
    expectComposedAfterOneCell(decoded(Files::readAllBytes(rig.data(c.thumbnail))), *grey);

    // Camera pictures are kept by their place in the list, so picture 12, the only one, is at 0.
    // Built-in pictures are kept under their two numbers, here 2 and 5.
    const SpriteRef shown = c.camera ? GlobalValues::cameraList.at(0) : GlobalValues::spritesDictionary.at(2).at(5);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pivot, (Vec2{1, 1}));
    // The sprite in memory is held to the same pixels as the file, so the next screen shows the
    // new colouring without reading the disk.
    expectComposedAfterOneCell(*shown->texture, *grey);
}

// The last function names each case after its first field. Test names may hold only letters,
// digits and underscores, which is why the cases are named without spaces.
INSTANTIATE_TEST_SUITE_P(
    Exits, LeavingAfterColouring,
    ::testing::Values(LeaveCase{"BackBuiltIn", false, "back", "Gallery", "List/2/5c.png", "List/2/5.png"},
                      LeaveCase{"HomeBuiltIn", false, "home", "Home", "List/2/5c.png", "List/2/5.png"},
                      // written through "Camera/List/" + "/" + "12c": the same file
                      LeaveCase{"BackCamera", true, "back", "Gallery", "Camera/List/12c.png", "Camera/List/12.png"},
                      LeaveCase{"HomeCameraDoubledSeparator", true, "home", "Home", "Camera/List//12c.png",
                                "Camera/List//12.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the game on a picture is leaving it too: its colouring is kept; a visit that
// coloured nothing writes nothing.
TEST(Leaving, ClosingTheGameOnAPictureKeepsItsColouring) {
    // Each round builds its own rig, and the second relies on finding nothing from the first: it
    // expects both files to be absent.
    for (const bool coloured : {true, false}) {
        ScreenRig rig;
        rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
        rig.open();
        if (coloured) rig.tap(0, 0);
        // No button is clicked here; the shutdown alone has to trigger the save.
        rig.engine.shutdown();
        EXPECT_EQ(fs::exists(rig.data("List/2/5c.png")), coloured);
        EXPECT_EQ(fs::exists(rig.data("List/2/5.png")), coloured);
        if (!coloured) continue;
        EXPECT_EQ(decoded(Files::readAllBytes(rig.data("List/2/5c.png"))).getPixel(0, 0), kRed);
    }
}

TEST(Leaving, WithoutColouringWritesNothingAndPutsTheGreyThumbnailBack) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    // The entry starts as another sprite, so the last check shows that leaving replaced it and did
    // not merely find the grey one there.
    GlobalValues::spritesDictionary.at(2)[5] = makeSprite(makeTexture(4, 3)); // an older thumbnail
    rig.open();
    ASSERT_TRUE(rig.clickNamed("home"));
    EXPECT_EQ(rig.engine.sceneName(), "Home");
    EXPECT_FALSE(fs::exists(rig.data("List")));
    // This compares references and not pixels, so it also relies on loadSprite giving the same
    // sprite for the same name again.
    EXPECT_EQ(GlobalValues::spritesDictionary.at(2).at(5), rig.engine.resources().loadSprite("List/2/Grey/5"));
}

TEST(Leaving, ACameraPictureLeftUncolouredShowsItsGreyPictureAgain) {
    ScreenRig rig;
    rig.camera(12, leavingPicture(), greyOf(4, 3));
    rig.open();
    // The sprite is taken while the picture is open, since the scene with its renderer is replaced
    // on leaving.
    const SpriteRef grey = rig.gm->spriteController->spriteRenderer->sprite;
    ASSERT_TRUE(rig.clickNamed("back"));
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_FALSE(fs::exists(rig.data("Camera/List")));
    EXPECT_EQ(GlobalValues::cameraList.at(0), grey);
}

// The first back only ends the preview: the scene stays and no file appears. The second one saves
// and goes to the gallery.
TEST(Leaving, BackInPreviewReturnsToColouringAndASecondBackLeaves) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    rig.open();
    rig.tap(0, 0);
    ASSERT_TRUE(rig.clickNamed("done"));
    ASSERT_TRUE(rig.gm->isDone);
    // The preview hides the second group of top icons; the return must bring it back and leave the
    // first one showing.
    EXPECT_FALSE(rig.gm->topIcons->child(1)->activeSelf());
    rig.headless.seconds(1.1f); // the preview's icons have slid in
    ASSERT_TRUE(rig.clickNamed("back"));
    EXPECT_EQ(rig.engine.sceneName(), "Main");
    EXPECT_FALSE(rig.gm->isDone);
    EXPECT_TRUE(rig.gm->topIcons->child(1)->activeSelf());
    EXPECT_TRUE(rig.gm->topIcons->child(0)->activeSelf());
    // The bottom icons are put away by scaling them to zero, so their active flag would not tell
    // whether they show.
    EXPECT_EQ(rig.gm->bottomIcons->localScale, (Vec3{0, 0, 0}));
    EXPECT_FALSE(fs::exists(rig.data("List/2/5c.png")));
    ASSERT_TRUE(rig.clickNamed("back"));
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_TRUE(fs::exists(rig.data("List/2/5c.png")));
}

// Unlike back, home needs no second click: from the preview it saves both files and leaves at
// once.
TEST(Leaving, HomeLeavesStraightFromThePreview) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    rig.open();
    rig.tap(0, 0);
    ASSERT_TRUE(rig.clickNamed("done"));
    ASSERT_TRUE(rig.gm->isDone);
    rig.headless.seconds(1.1f);
    ASSERT_TRUE(rig.clickNamed("home"));
    EXPECT_EQ(rig.engine.sceneName(), "Home");
    EXPECT_TRUE(fs::exists(rig.data("List/2/5c.png")));
    EXPECT_TRUE(fs::exists(rig.data("List/2/5.png")));
}

TEST(Leaving, TheBackKeyDuringTheResumeQuestionLeavesTheFilesAlone) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    // Both files are made by hand to differ from what a save would produce: the blank cell (3, 2)
    // is clear here but white in a saved layer, and the thumbnail lacks the red cell. A rewrite
    // would therefore show up in the byte comparison.
    const auto progress = pictureOf(4, 3, [](int x, int y) { return x == 0 && y == 0 ? kRed : Colour::clear(); })->encodeToPNG();
    const auto thumbnail = greyOf(4, 3)->encodeToPNG();
    Files::createDirectory(rig.data("List/2"));
    Files::writeAllBytes(rig.data("List/2/5c.png"), progress);
    Files::writeAllBytes(rig.data("List/2/5.png"), thumbnail);
    rig.open();
    // The question must still be open when the key is pressed; otherwise this would test an
    // ordinary leave.
    ASSERT_TRUE(rig.gm->resumePanel->activeSelf());
    rig.headless.backKey();
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_EQ(Files::readAllBytes(rig.data("List/2/5c.png")), progress);
    EXPECT_EQ(Files::readAllBytes(rig.data("List/2/5.png")), thumbnail);
}

// The example of a 3 x 2 picture with only cell (0, 0) coloured.
TEST(Composing, TakesTheColourWhereColouredAndTheGreyPictureElsewhere) {
    ScreenRig rig;
    rig.builtIn(4, 1, pictureOf(3, 2, [](int, int) { return kBlue; }), greyOf(3, 2));
    rig.open();
    GameManager& gm = *rig.gm;
    // Exactly on the threshold: composing needs an alpha above 0.5 to take the colour.
    const Colour half{1, 0, 0, 0.5f};
    // Opening has already prepared the colour layer, so it is cleared first and the three pixels
    // set below are the only ones that hold anything.
    gm.colorTexture2D->fill(Colour::clear());
    gm.colorTexture2D->setPixel(0, 0, kRed);
    gm.colorTexture2D->setPixel(1, 0, half);
    gm.colorTexture2D->setPixel(2, 1, Colour::white());
    const TextureRef composed = gm.combineTwoTexture();
    ASSERT_EQ(composed->width(), 3);
    ASSERT_EQ(composed->height(), 2);
    EXPECT_EQ(composed->getPixel(0, 0), kRed);
    EXPECT_EQ(composed->getPixel(1, 0), gm.greyTexture2D->getPixel(1, 0)); // alpha 0.5 is no colour
    EXPECT_EQ(composed->getPixel(2, 0), gm.greyTexture2D->getPixel(2, 0));
    EXPECT_EQ(composed->getPixel(0, 1), gm.greyTexture2D->getPixel(0, 1));
    EXPECT_EQ(composed->getPixel(2, 1), Colour::white());
    // Composing also stores its result: the sprite in the shared state holds the very texture that
    // was returned, not a copy.
    EXPECT_EQ(GlobalValues::spritesDictionary.at(4).at(1)->texture, composed);
}

// An alert lasts between 1.4 and 1.55 seconds. The second starts at 1 s, so it must still show at
// 2.4 s and be gone at 2.55 s. If the first alert's timer kept running, it would hide the label at
// about 1.5 s, in the middle of the second message.
TEST(ScreenServices, TwoAlertsASecondApartShowTheSecondForItsFullTime) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    rig.open();
    GameObject& label = *rig.gm->alertMessageObject;
    rig.gm->showAlertMessage("first");
    EXPECT_TRUE(label.activeSelf());
    rig.headless.seconds(1);
    rig.gm->showAlertMessage("second");
    EXPECT_EQ(rig.gm->alertMessage->text, "second");
    rig.headless.seconds(1.4f);
    EXPECT_TRUE(label.activeSelf());
    rig.headless.seconds(0.15f);
    EXPECT_FALSE(label.activeSelf());
}

TEST(ScreenServices, TheLinksOpenTheirOwnAddresses) {
    // Declared before the rig, which gets a pointer to it, so that it is destroyed after the rig.
    FakeSystem system;
    HeadlessOptions options;
    options.services.system = &system;
    ScreenRig rig(options);
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    rig.open();
    rig.gm->privacyPolicy();
    rig.gm->termofUse();
    EXPECT_EQ(system.openedUrls, (std::vector<std::string>{rig.gm->privacyPolicyUrl, rig.gm->termsOfUseUrl}));
    // Without this check, two equal addresses would let swapped links pass.
    EXPECT_NE(rig.gm->privacyPolicyUrl, rig.gm->termsOfUseUrl);
}

// A body the probe receives and the text it must return. The text comes to 80 characters in each
// case: longer bodies are cut, shorter ones filled up with NUL characters.
struct ProbeTextCase {
    const char* name;
    std::string body;
    std::string text; // what the probe gives for a 200 answer with that body
};

class ProbeText : public ::testing::TestWithParam<ProbeTextCase> {};

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The answer is read as UTF-8 text: 80 characters, however many bytes each takes.
TEST_P(ProbeText, KeepsEightyCharactersOfTheBodyAsText) {
    ScriptedHttp http;
    HeadlessOptions options;
    options.services.http = &http;
    ScreenRig rig(options);
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    rig.open();
    // Set only after opening, so it is the two calls below that receive this body.
    http.defaultAnswer = {true, 200, GetParam().body};
    EXPECT_EQ(rig.gm->GetHtmlFromUri(rig.gm->probeUrl), GetParam().text);
    // A 200 answer counts as being online whatever its body holds, malformed bytes included.
    EXPECT_TRUE(rig.gm->CheckForInternet());
}

// One character of three bytes, which tells counting characters from counting bytes.
const std::string kEuro = "\xE2\x82\xAC";
// U+FFFD, which stands in for bytes that are not valid UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

// Worked sizes: 100 two-byte letters are cut to 80 letters, which is 160 bytes. Two wide letters
// get 78 NULs. The cut letter's two bytes become one replacement, so a, replacement, b and 77 NULs
// make 80. Its literal is split before the b because b is a hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ProbeText,
    ::testing::Values(ProbeTextCase{"TwoByteLetters", repeated("\xC3\xA9", 100), repeated("\xC3\xA9", 80)},
                      ProbeTextCase{"WideLetterAtTheEnd", std::string(79, 'x') + kEuro + "y",
                                    std::string(79, 'x') + kEuro},
                      ProbeTextCase{"PaddedAfterLetters", kEuro + kEuro, kEuro + kEuro + std::string(78, '\0')},
                      ProbeTextCase{"CutLetterReadsAsOneReplacement", "a\xE2\x82" "b",
                                    "a" + kReplacement + "b" + std::string(77, '\0')},
                      ProbeTextCase{"StrayBytesReadAsReplacements", "\xFF\x80",
                                    kReplacement + kReplacement + std::string(78, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

// The checks at 1.95 s and 2.05 s bracket the two seconds. The button is already locked before any
// frame has run, so the routine does its first step as soon as it is started.
TEST(ScreenServices, ResumingLocksTheEndTurnButtonForTwoSeconds) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    rig.open();
    rig.engine.startRoutine(rig.gm->gameObject(), rig.gm->TimeoutEndTurnButton());
    EXPECT_FALSE(rig.gm->endTurnButton->interactable);
    rig.headless.seconds(1.95f);
    EXPECT_FALSE(rig.gm->endTurnButton->interactable);
    rig.headless.seconds(0.1f);
    EXPECT_TRUE(rig.gm->endTurnButton->interactable);
}

} // namespace
} // namespace tessera::testing
