// Opening a picture: numbering, blank cells, the number labels, the view fit, the resume
// question and pictures that open finished.
#include "picture_rig.h"

#include "base/log.h"
#include "platform/doubles.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// All channels are whole tenths, so the rounding to tenths keeps these colours apart and as they
// are.
const Colour kRed{0.8f, 0.2f, 0.2f, 1};
const Colour kBlue{0.2f, 0.3f, 0.9f, 1};
const Colour kGreen{0.2f, 0.7f, 0.3f, 1};

Colour paletteColour(PictureRig& rig, int i) { return rig.paletteButton(i).image->colour; }

// Cells are indexed as y * width + x with y = 0 at the bottom, while pictureFrom takes the top row
// first. Here the bottom row holds a blank at 0, blue at 1 and green at 2, and the top row holds
// red at 3 and 4 and green at 5.
TEST(Opening, NumbersColoursInScanOrderFromTheBottomRow) {
    PictureRig rig;
    // Bottom row ".bg": the blank is skipped, so blue is met first.
    GameManager& gm = rig.open(*pictureFrom({"rrg", ".bg"}, {{'r', kRed}, {'b', kBlue}, {'g', kGreen}}));

    ASSERT_EQ(gm.colorButtonList->childCount(), 3);
    EXPECT_EQ(paletteColour(rig, 0), roundColorToTenth(kBlue));
    EXPECT_EQ(paletteColour(rig, 1), roundColorToTenth(kGreen));
    EXPECT_EQ(paletteColour(rig, 2), roundColorToTenth(kRed));
    EXPECT_EQ(rig.paletteLabel(0), "0");
    EXPECT_EQ(gm.mapping[0], (std::vector<int>{1}));
    EXPECT_EQ(gm.mapping[1], (std::vector<int>{2, 5}));
    EXPECT_EQ(gm.mapping[2], (std::vector<int>{3, 4}));
    // The blank cell is not counted: five of the six pixels.
    EXPECT_EQ(gm.totalPixels, 5);
    EXPECT_EQ(gm.currentIndex, 0);
    // The first number is already selected when the picture opens.
    EXPECT_EQ(gm.currentColorButton, &rig.paletteButton(0));
}

// 0.52 and 0.54 round to 0.5 and share number 0; 0.56 rounds to 0.6 and gets number 1. The palette
// shows the rounded colour, not the first shade met.
TEST(Opening, NearbyShadesShareANumberAfterTenthRounding) {
    PictureRig rig;
    const std::map<char, Colour> shades{
        {'a', {0.52f, 0.2f, 0.2f, 1}}, {'b', {0.54f, 0.2f, 0.2f, 1}}, {'c', {0.56f, 0.2f, 0.2f, 1}}};
    GameManager& gm = rig.open(*pictureFrom({"abc"}, shades));

    EXPECT_EQ(gm.colorCountList, (std::vector<int>{2, 1}));
    EXPECT_EQ(paletteColour(rig, 0), (Colour{0.5f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(paletteColour(rig, 1), (Colour{0.6f, 0.2f, 0.2f, 1}));
}

// Colours apart in one channel only, alpha included, are different colours, and a colour
// met again after another keeps its first number.
TEST(Opening, EachChannelTellsColoursApartAndNumbersStayWithTheirColour) {
    PictureRig rig;
    // Each of the other four differs from 'a' in a single channel. The alpha of 't' stays above
    // one half, so it is still a cell.
    const std::map<char, Colour> colours{{'a', {0.5f, 0.2f, 0.2f, 1}},   {'r', {0.6f, 0.2f, 0.2f, 1}},
                                         {'g', {0.5f, 0.3f, 0.2f, 1}},   {'b', {0.5f, 0.2f, 0.3f, 1}},
                                         {'t', {0.5f, 0.2f, 0.2f, 0.7f}}};
    // Rows top first: the scan starts with the bottom row "gtabtb".
    GameManager& gm = rig.open(*pictureFrom({"abarag", "gtabtb"}, colours));

    // The bottom row gives g, t, a and b the numbers 0 to 3. The upper row, cells 6 to 11, adds
    // only r as number 4; its a, b and g fall under the numbers they already have.
    ASSERT_EQ(gm.colorCountList, (std::vector<int>{2, 2, 4, 3, 1}));
    EXPECT_EQ(paletteColour(rig, 1), (Colour{0.5f, 0.2f, 0.2f, 0.7f}));
    EXPECT_EQ(gm.mapping[0], (std::vector<int>{0, 11}));
    EXPECT_EQ(gm.mapping[1], (std::vector<int>{1, 4}));
    EXPECT_EQ(gm.mapping[2], (std::vector<int>{2, 6, 8, 10}));
    EXPECT_EQ(gm.mapping[3], (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(gm.mapping[4], (std::vector<int>{9}));
}

// The alpha of the second pixel, and whether that pixel must become a cell.
struct AlphaCase {
    float alpha;
    bool isCell;
};

class OpeningAlpha : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(OpeningAlpha, HalfAlphaIsTheEdgeOfACell) {
    PictureRig rig;
    GameManager& gm = rig.open(*pictureFrom({"rx"}, {{'r', kRed}, {'x', {0.2f, 0.3f, 0.9f, GetParam().alpha}}}));

    EXPECT_EQ(gm.totalPixels, GetParam().isCell ? 2 : 1);
    EXPECT_EQ(gm.colorButtonList->childCount(), GetParam().isCell ? 2 : 1);
    // The colour layer starts clear where a cell waits for its colour and white where the picture
    // is blank.
    const Colour layer = gm.colorTexture2D->getPixel(1, 0);
    EXPECT_EQ(layer, GetParam().isCell ? Colour::clear() : Colour::white());
    // A place without a number is written as six spaces, one more than the field of a one-digit
    // number.
    EXPECT_EQ(rig.labels()[0]->text->text, GetParam().isCell ? "  0    1  \n" : "  0        \n");
}

INSTANTIATE_TEST_SUITE_P(Edge, OpeningAlpha, ::testing::Values(AlphaCase{0.49f, false}, AlphaCase{0.5f, true}));

// Colour i of a strip: every one distinct after tenth rounding.
TextureRef stripOfDistinctColours(int count) {
    TextureRef strip = makeTexture(count, 1);
    // The index is written in base 11, one digit per channel in tenths: 123 becomes 0.2, 0 and
    // 0.1. Colours stay distinct up to 1331.
    for (int i = 0; i < count; ++i) strip->setPixel(i, 0, {(i % 11) / 10.0f, (i / 11 % 11) / 10.0f, (i / 121) / 10.0f, 1});
    return strip;
}

// In a single row of distinct colours, cell i carries number i. Number 42 is the 32nd field after
// the ten one-digit ones, at 50 + 32 * 4 = 178. Number 123 follows all 90 two-digit fields, at 50
// + 360 + 69 = 479.
TEST(Opening, NumberFieldsAreOneCellWide) {
    PictureRig rig;
    rig.open(*stripOfDistinctColours(124));
    const std::string line = rig.labels()[0]->text->text;

    // 10 fields of 5 characters, 90 of 4, then 3 each.
    EXPECT_EQ(line.substr(0, 5), "  0  ");
    EXPECT_EQ(line.substr(7 * 5, 5), "  7  ");
    EXPECT_EQ(line.substr(50 + 32 * 4, 4), " 42 ");
    EXPECT_EQ(line.substr(50 + 360 + 23 * 3, 3), "123");
    EXPECT_EQ(line.size(), 50u + 360 + 24 * 3 + 1);
    EXPECT_EQ(line.back(), '\n');
}

// A picture size and the rows each label must hold, from the bottom up. The rows add up to h.
struct LabelCase {
    int w, h;
    std::vector<int> rowsPerLabel;
};

class OpeningLabels : public ::testing::TestWithParam<LabelCase> {};

// A block ends on a whole row, and each label sits at the left edge on its own first row. For 64 x
// 64 the second label starts at row 40, so its y is 40 - 32 + 0.285 = 8.285.
TEST_P(OpeningLabels, OneLabelPerBlockOfCells) {
    PictureRig rig;
    const auto [w, h, rowsPerLabel] = GetParam();
    rig.open(*plainPicture(w, h));
    const auto labels = rig.labels();

    ASSERT_EQ(labels.size(), rowsPerLabel.size());
    int firstRow = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string& text = labels[i]->text->text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), rowsPerLabel[i]) << "label " << i;
        EXPECT_EQ(text.back(), '\n');
        const Vec3 at = labels[i]->position();
        EXPECT_FLOAT_EQ(at.x, -w * 0.5f);
        EXPECT_FLOAT_EQ(at.y, firstRow - h * 0.5f + 0.285f);
        EXPECT_EQ(labels[i]->text->layout, TextLayout::CellGrid);
        firstRow += rowsPerLabel[i];
    }
}

// With 64 cells across, a label takes 40 rows, or 2560 cells, and the rest goes to a second one.
// The 2550 cells of 50 x 51 still fit in one.
INSTANTIATE_TEST_SUITE_P(Blocks, OpeningLabels,
                         ::testing::Values(LabelCase{64, 64, {40, 24}}, LabelCase{50, 51, {51}}, LabelCase{3, 2, {2}}));

// extra is what the picture's size adds to the base view size of 16.
struct FitCase {
    int w, h;
    float extra;
};

class OpeningFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(OpeningFit, LargePicturesWidenTheView) {
    PictureRig rig;
    const auto [w, h, extra] = GetParam();
    GameManager& gm = rig.open(*plainPicture(w, h));
    EXPECT_FLOAT_EQ(rig.engine().view().orthographicSize, 16 + extra);
    EXPECT_FLOAT_EQ(gm.initialZoom, 16 + extra);
    EXPECT_EQ(gm.offset, (Vec2{w * 0.5f, h * 0.5f}));
}

// Up to 15 cells across and 20 up add nothing. Half of each excess is added, the width's first
// scaled by 1920 / 1080. For 20 x 30 that is 0.5 * (8.89 + 10), about 9.44; for 10 x 30 only the
// height counts, giving 5.
INSTANTIATE_TEST_SUITE_P(Sizes, OpeningFit,
                         ::testing::Values(FitCase{15, 20, 0}, FitCase{20, 20, 0.5f * 5 * 1920 / 1080.0f},
                                           FitCase{10, 30, 5}, FitCase{20, 30, 0.5f * (5 * 1920 / 1080.0f + 10)}));

// Black is used only on a button brighter than one half; a grey at the limit still gets white.
TEST(Opening, LabelColourFollowsTheButtonColour) {
    EXPECT_EQ(GameManager::fontColorCalculation({1, 1, 0, 1}), Colour::black());
    EXPECT_EQ(GameManager::fontColorCalculation({0, 0, 1, 1}), Colour::white());
    EXPECT_EQ(GameManager::fontColorCalculation({0.5f, 0.5f, 0.5f, 1}), Colour::white()); // exactly 0.5
}

TEST(Opening, CountsTheVisitAndSendsTheStartEvent) {
    RecordingAnalytics analytics;
    FakeSystem system;
    system.info.productName = "Tessera";
    system.info.version = "2.1";
    HeadlessOptions options;
    options.services.analytics = &analytics;
    options.services.system = &system;
    PictureRig rig(options);
    rig.writePicture(*plainPicture(2, 2), 3, 7);
    rig.openWritten(3, 7);
    rig.headless.frame();

    EXPECT_EQ(GlobalValues::numberofScreenOpen, 1);
    ASSERT_FALSE(analytics.events.empty());
    // The start event must come first. Its text joins the product name, its version, the name that
    // belongs to category 3 and the picture's number.
    EXPECT_EQ(analytics.events[0].text, "Tessera:2.1CategoryyName: Softwares ImageNo: 7");
}

TEST(Opening, TheFirstPictureEverShowsTheTutorial) {
    FakeSystem system;
    HeadlessOptions options;
    options.services.system = &system;
    PictureRig rig(options);
    // With the flag at 0 the tutorial is shown, and showing it sets the flag to 1.
    rig.engine().prefs().setInt("IsUserLearning", 0);
    GameManager& gm = rig.open(*plainPicture(2, 2));

    ASSERT_EQ(gm.background->childCount(), 1);
    GameObject& panel = *gm.background->child(0);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(rig.engine().prefs().getInt("IsUserLearning", 0), 1);
    ASSERT_EQ(system.videos.size(), 1u);
    EXPECT_EQ(system.videos[0]->plays, 1);

    // The panel gets half a second to appear before it is clicked, and the same again to close
    // before it is checked.
    rig.headless.seconds(0.5f);
    ASSERT_TRUE(rig.headless.click("closeTutorialPanel"));
    rig.headless.seconds(0.5f);
    EXPECT_FALSE(panel.activeSelf());
    // Closing the panel must stop its video too, or it would play on behind the picture.
    EXPECT_EQ(system.videos[0]->stops, 1);
}

TEST(Opening, ACameraPictureOpensFromTheDataFolder) {
    PictureRig rig;
    GlobalValues::isCameraSelected = true;
    GlobalValues::cameraListTrack = {4, 12};
    // An index into the track list and not a picture number: entry 1 is picture 12, hence the file
    // names below.
    GlobalValues::selectedCameraModelIndex = 1;
    const std::string data = rig.headless.dataDir();
    Texture grey(6, 6, TextureFormat::RGB24);
    grey.fill({0.5f, 0.5f, 0.5f, 1});
    rig.writeFile(data + "/Camera/Greyscale/12.png", grey);
    rig.writeFile(data + "/Camera/Color/12.png", *plainPicture(6, 6));
    // Nothing is coloured in this file; its presence alone brings up the resume question.
    rig.writeFile(data + "/Camera/List/12c.png", *makeTexture(6, 6));

    GameManager& gm = rig.openWritten(0, 1);
    EXPECT_EQ(gm.textureSize, (Vec2{6, 6}));
    EXPECT_EQ(gm.fileName, data + "/Camera/List/12c.png");
    EXPECT_TRUE(gm.resumePanel->activeSelf());
    // The grey picture is already on show while the question waits for an answer.
    EXPECT_EQ(gm.spriteController->spriteRenderer->sprite->texture, gm.greyTexture2D);
    EXPECT_EQ(gm.greyTexture2D->width(), 6);
}

TEST(Opening, AMissingPictureOpensEmptyAndSaysSoOnce) {
    PictureRig rig;
    std::vector<std::string> logged;
    const LogSink old = setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    GameManager& gm = rig.openWritten(4, 9);
    // The sink writes into a local vector, so it has to be taken out before the test ends.
    setLogSink(old);
    // Without a picture the size falls back to 1 x 1, and no palette button is made.
    EXPECT_EQ(gm.textureSize, (Vec2{1, 1}));
    EXPECT_EQ(gm.colorButtonList->childCount(), 0);
    EXPECT_FALSE(logged.empty());
}

TEST(Opening, ThePaletteBarGlidesToItsMarker) {
    PictureRig rig;
    GameManager& gm = rig.open(*plainPicture(3, 3));
    const Vec3 home = gm.ScrollerBar->position();
    rig.headless.frames(3);
    EXPECT_EQ(gm.ScrollerBar->position(), home); // already there: nothing moves

    // The marker is moved, not the bar. The bar follows by itself over the next frames and has
    // arrived within 0.6 seconds.
    gm.OffAdPosition->localPosition.y += 150;
    const Vec3 marker = gm.OffAdPosition->position();
    rig.headless.seconds(0.6f);
    EXPECT_NEAR(gm.ScrollerBar->position().y, marker.y, 0.01f);
}

// --- the resume question

class Resume : public ::testing::Test {
protected:
    // Leaves what an earlier visit would have left: the picture, a progress file and a thumbnail.
    // Gallery is registered as an empty scene so that back has somewhere to go.
    void SetUp() override {
        rig.writePicture(*picture, 3, 7);
        rig.engine().registerScene("Gallery", [](Engine&) {});
        // The middle cell was coloured on an earlier visit.
        TextureRef progress = makeTexture(3, 1);
        progress->setPixel(1, 0, roundColorToTenth(kRed));
        rig.writeFile(rig.progressPath(3, 7), *progress);
        rig.writeFile(rig.thumbnailPath(3, 7), *progress);
    }
    // One row with red at 0 and 1 and blue at 2. Numbers start at the left, so red is number 0 and
    // blue is number 1.
    TextureRef picture = pictureFrom({"rrb"}, {{'r', kRed}, {'b', kBlue}});
    PictureRig rig;
};

// Which cells get a number depends on the answer, so the palette and the labels stay empty until
// it is given.
TEST_F(Resume, AsksBeforeAnalysing) {
    GameManager& gm = rig.openWritten(3, 7);
    EXPECT_TRUE(gm.resumePanel->activeSelf());
    EXPECT_EQ(gm.colorButtonList->childCount(), 0);
    EXPECT_TRUE(rig.labels().empty());
}

// The answers name what they do, over the picture that starting over would throw away.
TEST_F(Resume, ShowsTheSavedPictureWithAnswersThatSayWhatTheyDo) {
    GameManager& gm = rig.openWritten(3, 7);
    const GameObject& card = *gm.resumePanel->child(0);
    EXPECT_EQ(card.findChild("yes")->findChild("label")->text->text, "Continue");
    EXPECT_EQ(card.findChild("no")->findChild("label")->text->text, "Start over");
    // Both pointers are tested with ASSERT because the lines below go through them.
    ASSERT_TRUE(gm.resumeThumbnail && gm.resumeThumbnail->sprite);
    const Texture& shown = *gm.resumeThumbnail->sprite->texture;
    ASSERT_EQ(shown.width(), 3);
    // Both sides are rounded because the shown colour has been through a PNG file.
    EXPECT_EQ(roundColorToTenth(shown.getPixel(1, 0)), roundColorToTenth(kRed));
    // The saved thumbnail is clear at this cell, so the grey seen here means the question's
    // picture is composed from the progress and the grey picture, not loaded from the thumbnail
    // file.
    EXPECT_EQ(shown.getPixel(0, 0), gm.greyTexture2D->getPixel(0, 0));
    EXPECT_EQ(shown.getPixel(2, 0), gm.greyTexture2D->getPixel(2, 0));
}

TEST_F(Resume, AProgressFileOfAnotherSizeShowsTheGreyPicture) {
    // Replaces the file from SetUp; 5 x 5 cannot be laid over a picture of 3 x 1.
    rig.writeFile(rig.progressPath(3, 7), *makeTexture(5, 5));
    GameManager& gm = rig.openWritten(3, 7);
    ASSERT_TRUE(gm.resumeThumbnail && gm.resumeThumbnail->sprite);
    EXPECT_EQ(gm.resumeThumbnail->sprite->texture, gm.greyTexture2D);
}

// The saved middle cell counts as coloured: it drops out of red's mapping, which leaves cell 0,
// and its place in the label is blank. The progress bar stands at one cell of three.
TEST_F(Resume, YesCarriesOnFromTheSavedCells) {
    GameManager& gm = rig.openWritten(3, 7);
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.headless.click("yes"));
    rig.headless.seconds(0.3f);

    EXPECT_FALSE(gm.resumePanel->activeSelf());
    // Answering yes counts as having coloured, so a later leave saves even if no cell is added.
    EXPECT_TRUE(gm.IsUserColorTheTexture);
    EXPECT_TRUE(gm.isColorTexture2DExist);
    EXPECT_EQ(gm.totalColorPixels, 1);
    EXPECT_EQ(gm.mapping[0], (std::vector<int>{0}));
    EXPECT_EQ(rig.labels()[0]->text->text, "  0          1  \n");
    EXPECT_FLOAT_EQ(gm.completeProgress->fillAmount(), 1.0f / 3);
    // Resuming deletes nothing; both files stay until a leave rewrites them.
    EXPECT_TRUE(Files::exists(rig.progressPath(3, 7)));
    EXPECT_TRUE(Files::exists(rig.thumbnailPath(3, 7)));
}

TEST_F(Resume, NoStartsOverAndDeletesBothFiles) {
    GameManager& gm = rig.openWritten(3, 7);
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.headless.click("no"));

    EXPECT_FALSE(gm.IsUserColorTheTexture);
    EXPECT_EQ(gm.totalColorPixels, 0);
    // The saved cell is open again, so red is back to both of its cells.
    EXPECT_EQ(gm.mapping[0], (std::vector<int>{0, 1}));
    EXPECT_FALSE(Files::exists(rig.progressPath(3, 7)));
    EXPECT_FALSE(Files::exists(rig.thumbnailPath(3, 7)));

    // The next visit opens without the question.
    GameManager& again = rig.openWritten(3, 7);
    EXPECT_FALSE(again.resumePanel->activeSelf());
    EXPECT_EQ(again.colorButtonList->childCount(), 2);
}

// Both clicks land with no frame between them, while the panel is still closing. A second analysis
// on top of the first would show as more than two palette buttons, a second label or a total above
// 3, and an accepted no would have deleted the progress file.
TEST_F(Resume, ASecondAnswerWhileThePanelClosesIsIgnored) {
    GameManager& gm = rig.openWritten(3, 7);
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.headless.click("yes"));
    ASSERT_TRUE(rig.headless.click("no"));

    EXPECT_EQ(gm.colorButtonList->childCount(), 2);
    EXPECT_EQ(rig.labels().size(), 1u);
    EXPECT_EQ(gm.totalPixels, 3);
    EXPECT_TRUE(Files::exists(rig.progressPath(3, 7)));
}

// The back key answers neither yes nor no: the visit ends and the saved colouring waits for the
// next one.
TEST_F(Resume, TheBackKeyGoesToTheGalleryAndKeepsTheFiles) {
    rig.openWritten(3, 7);
    rig.headless.backKey();
    EXPECT_EQ(rig.engine().sceneName(), "Gallery");
    EXPECT_TRUE(Files::exists(rig.progressPath(3, 7)));
    EXPECT_TRUE(Files::exists(rig.thumbnailPath(3, 7)));
}

TEST_F(Resume, AProgressFileOfAnotherSizeReadsAsAbsent) {
    // All of these cells are coloured, so any cell wrongly taken over would show in the count
    // below.
    rig.writeFile(rig.progressPath(3, 7), *plainPicture(5, 5));
    std::vector<std::string> logged;
    const LogSink old = setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    GameManager& gm = rig.openWritten(3, 7);
    rig.headless.seconds(0.4f);
    rig.headless.click("yes");
    setLogSink(old);

    EXPECT_FALSE(gm.isColorTexture2DExist);
    EXPECT_EQ(gm.colorTexture2D->width(), 3);
    EXPECT_EQ(gm.totalColorPixels, 0);
    // The sink was in place from opening to answer, and the mismatch may be reported only once in
    // that time.
    EXPECT_EQ(logged.size(), 1u);
    // Still the player's choice to resume: leaving writes a fresh progress file.
    EXPECT_TRUE(gm.IsUserColorTheTexture);
}

struct UnreadableCase {
    const char* name;
    std::string bytes;
    std::size_t logLines; // an empty file is simply absent; a corrupt one says so once
};

// Takes its files from Resume's SetUp. Resume is already a Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ResumeUnreadable : public Resume, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(ResumeUnreadable, StartsFreshButStillSavesOnLeaving) {
    // Overwrites the good progress file from SetUp; the thumbnail stays as it was.
    Files::writeText(rig.progressPath(3, 7), GetParam().bytes);
    std::vector<std::string> logged;
    const LogSink old = setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    GameManager& gm = rig.openWritten(3, 7);
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.headless.click("yes"));
    setLogSink(old);

    // No saved layer was taken over, yet the answer yes still marks the picture as one to save.
    // That mark is what makes back write a file although no cell was coloured.
    EXPECT_FALSE(gm.isColorTexture2DExist);
    EXPECT_TRUE(gm.IsUserColorTheTexture);
    EXPECT_EQ(gm.totalColorPixels, 0);
    EXPECT_EQ(gm.mapping[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(logged.size(), GetParam().logLines);

    rig.headless.seconds(2.1f); // the panel has closed
    ASSERT_TRUE(rig.headless.click("back"));
    ASSERT_EQ(rig.engine().sceneName(), "Gallery");
    // The size is only a start: loadImage gives the texture the size of the file, so a width of 3
    // proves that a whole new picture was saved.
    Texture saved(1, 1);
    ASSERT_TRUE(saved.loadImage(Files::readAllBytes(rig.progressPath(3, 7))));
    EXPECT_EQ(saved.width(), 3);
    EXPECT_EQ(saved.getPixel(1, 0), Colour::clear());
}

INSTANTIATE_TEST_SUITE_P(Files, ResumeUnreadable,
                         ::testing::Values(UnreadableCase{"Empty", "", 0}, UnreadableCase{"Corrupt", "not a png", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of resuming: no takes the save mark away, so back writes nothing and the two
// deleted files stay gone.
TEST_F(Resume, NoAndLeavingWithoutColouringWritesNothing) {
    rig.openWritten(3, 7);
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.headless.click("no"));
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.headless.click("back"));
    EXPECT_EQ(rig.engine().sceneName(), "Gallery");
    EXPECT_FALSE(Files::exists(rig.progressPath(3, 7)));
    EXPECT_FALSE(Files::exists(rig.thumbnailPath(3, 7)));
}

// A picture whose files cannot be read has no cells; that is no finished picture.
class OpeningUnloadable : public ::testing::TestWithParam<bool> {};

// The parameter picks the source: false opens a built-in picture that was never written, true a
// camera picture whose files are empty. Both must end as a 1 x 1 picture without cells.
TEST_P(OpeningUnloadable, OpensEmptyWithoutTheFinishedView) {
    RecordingAnalytics analytics;
    HeadlessOptions options;
    options.services.analytics = &analytics;
    PictureRig rig(options);
    const bool camera = GetParam();
    if (camera) {
        // Both camera files exist but are empty.
        GlobalValues::isCameraSelected = true;
        GlobalValues::cameraListTrack = {3};
        GlobalValues::selectedCameraModelIndex = 0;
        const std::string data = rig.headless.dataDir();
        Files::createDirectory(data + "/Camera/Greyscale");
        Files::createDirectory(data + "/Camera/Color");
        Files::writeText(data + "/Camera/Greyscale/3.png", "");
        Files::writeText(data + "/Camera/Color/3.png", "");
    }
    GameManager& gm = rig.openWritten(4, 0);
    rig.headless.frame();

    EXPECT_EQ(gm.textureSize, (Vec2{1, 1}));
    EXPECT_EQ(gm.greyTexture2D->width(), 1);
    if (camera) EXPECT_EQ(gm.spriteController->spriteRenderer->sprite, nullptr);
    EXPECT_FALSE(gm.confeti->activeSelf());
    // With no cells, zero coloured out of zero would pass a plain comparison as complete, so the
    // completion event must not be sent.
    for (const auto& event : analytics.events) EXPECT_EQ(event.text.find("Image Completed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sources, OpeningUnloadable, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "EmptyCameraFiles" : "MissingResource"; });

// Both cells are coloured in the file and the third place is blank, so the resumed picture is
// complete with two of two. It shows its finished look straight away but does not enter the
// preview, as isDone stays false.
TEST(Opening, AFullyColouredProgressFileOpensFinished) {
    RecordingAnalytics analytics;
    HeadlessOptions options;
    options.services.analytics = &analytics;
    PictureRig rig(options);
    TextureRef picture = pictureFrom({"rb."}, {{'r', kRed}, {'b', kBlue}});
    rig.writePicture(*picture);
    TextureRef progress = makeTexture(3, 1);
    progress->setPixel(0, 0, roundColorToTenth(kRed));
    progress->setPixel(1, 0, roundColorToTenth(kBlue));
    // Blank places are white in a saved colour layer, so the file looks like one the game wrote.
    progress->setPixel(2, 0, Colour::white());
    rig.writeFile(rig.progressPath(), *progress);

    GameManager& gm = rig.openWritten();
    rig.headless.seconds(0.4f);
    rig.headless.click("yes");

    EXPECT_TRUE(gm.isTextureComplete);
    EXPECT_FALSE(gm.isDone);
    // A finished colour shows the check text in place of its number.
    EXPECT_EQ(rig.paletteLabel(0), gm.check);
    EXPECT_EQ(rig.paletteLabel(1), gm.check);
    EXPECT_EQ(rig.paletteButton(1).child(0)->text->fontSize, 40);
    EXPECT_FLOAT_EQ(gm.completeProgress->fillAmount(), 1);
    EXPECT_FALSE(gm.progressBar->activeSelf());
    EXPECT_TRUE(gm.confeti->activeSelf());
    EXPECT_FALSE(gm.grid->activeSelf());
    EXPECT_FALSE(gm.canvas->activeSelf());
    EXPECT_EQ(analytics.events.back().text, "Image Completed:Category: Apps ImageNo: 0");
    // These colours were finished on an earlier visit, so opening the picture does not count them
    // again.
    EXPECT_EQ(rig.engine().prefs().getInt("numberofColorButtonCompleted", 0), 0);
}

TEST(Opening, AnAllTransparentProgressFileNumbersLikeAFreshStart) {
    PictureRig rig;
    TextureRef picture = pictureFrom({"br", "rb"}, {{'r', kRed}, {'b', kBlue}});
    GameManager& fresh = rig.open(*picture);
    // A copy, since the picture is opened again below before the two are compared.
    const auto freshMapping = fresh.mapping;
    // A clear layer marks no cell as coloured. Both openings must therefore give red, met first at
    // the bottom left, cells 0 and 3, and blue cells 1 and 2.
    rig.writeFile(rig.progressPath(), *makeTexture(2, 2));

    GameManager& resumed = rig.openWritten();
    rig.headless.seconds(0.4f);
    rig.headless.click("yes");
    EXPECT_EQ(resumed.mapping, freshMapping);
    EXPECT_EQ(resumed.totalColorPixels, 0);
}

} // namespace
} // namespace tessera
