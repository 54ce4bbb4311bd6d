// Painting: taps, hold-to-paint, pans and pinches told apart by the thresholds, and what a
// coloured cell changes.
#include "picture_rig.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tessera {
namespace {

// Drives the real colouring scene through PictureRig: a test presses, moves or holds at a cell's
// screen position, lets frames run, then reads the outcome from GameManager and CameraHandler. The
// fixture opens a fresh five by two picture for each test, with eight red cells, one blue and one
// blank. Input is told apart by how long it is held, how far it moves and how many touches there
// are. Counters, layer texels and texture revisions show whether a cell was painted.
const Colour kRed{0.8f, 0.2f, 0.2f, 1};
const Colour kBlue{0.2f, 0.3f, 0.9f, 1};
using Gesture = CameraHandler::MouseGesture;

// Bottom row "rrrb.", top row "rrrrr": red is colour 0 and selected.
class Painting : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &rig.open(*pictureFrom({"rrrrr", "rrrb."}, {{'r', kRed}, {'b', kBlue}}));
        rig.headless.frame(); // the view controller starts
    }
    // Cells not yet painted are clear and blanks are opaque white, so alpha alone would count a
    // blank as coloured.
    bool coloured(int x, int y) { return gm->colorTexture2D->getPixel(x, y).a > 0.5f && !isWhite(x, y); }
    bool isWhite(int x, int y) { return gm->colorTexture2D->getPixel(x, y) == Colour::white(); }

    PictureRig rig;
    // Borrowed from the scene that the rig keeps loaded; valid only while that scene is.
    GameManager* gm = nullptr;
};

TEST_F(Painting, ATapColoursACellOfTheSelectedColour) {
    const auto uploads = gm->colorTexture2D->revision();
    rig.tapCell(1, 0);

    // The layer keeps 8 bits a channel, so the comparison is by byte and not by exact float.
    EXPECT_TRUE(sameTexel(gm->colorTexture2D->getPixel(1, 0), roundColorToTenth(kRed)));
    EXPECT_EQ(gm->colorTexture2D->revision(), uploads + 1);
    EXPECT_EQ(gm->highlightedTexture2D->getPixel(1, 0), Colour::clear());
    EXPECT_EQ(gm->totalColorPixels, 1);
    // Painting takes the cell out of its colour's list: red starts with 8, so 7 are left. The bar
    // on the button counts red alone (1 of 8), while the overall bar counts red and blue (1 of 9)
    // and leaves the blank out.
    EXPECT_EQ(gm->mapping[0].size(), 7u);
    EXPECT_TRUE(gm->IsUserColorTheTexture);
    EXPECT_FLOAT_EQ(gm->progressBar->child(0)->image->fillAmount(), 1.0f / 8);
    EXPECT_FLOAT_EQ(gm->completeProgress->fillAmount(), 1.0f / 9);

    rig.tapCell(1, 0); // already coloured
    EXPECT_EQ(gm->totalColorPixels, 1);
    EXPECT_EQ(gm->colorTexture2D->revision(), uploads + 1);
}

struct MissCase {
    const char* what;
    int x, y;
};

class PaintingMiss : public Painting, public ::testing::WithParamInterface<MissCase> {};

TEST_P(PaintingMiss, ATapThatCannotColourChangesNothing) {
    // The revision is read before the tap, so even an upload of unchanged texels would fail the
    // test.
    const auto uploads = gm->colorTexture2D->revision();
    rig.tapCell(GetParam().x, GetParam().y);
    EXPECT_EQ(gm->totalColorPixels, 0);
    EXPECT_EQ(gm->colorTexture2D->revision(), uploads);
    EXPECT_FALSE(gm->IsUserColorTheTexture);
}

INSTANTIATE_TEST_SUITE_P(Cells, PaintingMiss,
                         ::testing::Values(MissCase{"other colour", 3, 0}, MissCase{"blank", 4, 0},
                                           MissCase{"left of the picture", -1, 0}, MissCase{"above it", 2, 2}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in a parameterised test name, so "left
                             // of the picture" becomes "leftofthepicture".
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(Painting, HoldingStillTurnsIntoHoldToPaint) {
    const Vec2 start = rig.cellOnScreen(0, 1);
    rig.headless.press(start.x, start.y);
    // At 60 frames a second, 18 frames are 0.30 s and 20 are 0.33 s, so these two checks bracket
    // the hold threshold.
    rig.headless.frames(18); // 0.30 s held
    EXPECT_EQ(rig.handler().mouseGesture, Gesture::nothing);
    EXPECT_FALSE(gm->brush->activeSelf());
    rig.headless.frames(2); // 0.33 s
    EXPECT_EQ(rig.handler().mouseGesture, Gesture::consectiveColoring);
    EXPECT_TRUE(gm->brush->activeSelf());
    rig.headless.frame(); // from now on every frame of the press paints
    EXPECT_TRUE(coloured(0, 1));

    // Dragging along the bottom row colours the red cells and skips blue and blank.
    for (int x = 0; x < 5; ++x) {
        const Vec2 p = rig.cellOnScreen(x, 0);
        rig.headless.move(p.x, p.y);
    }
    EXPECT_EQ(gm->totalColorPixels, 4); // (0, 1) and three of the bottom row
    EXPECT_FALSE(coloured(3, 0));
    EXPECT_TRUE(isWhite(4, 0));

    // Letting go hides the brush, resets the gesture and zeroes the timer, so the next press
    // counts its hold from zero.
    rig.headless.release();
    EXPECT_FALSE(gm->brush->activeSelf());
    EXPECT_EQ(rig.handler().mouseGesture, Gesture::nothing);
    EXPECT_EQ(gm->time, 0);
    EXPECT_EQ(gm->totalColorPixels, 4);
}

struct MoveCase {
    float dx, dy; // on a 1080 x 1920 screen 0.008 is 8.64 pixels across and 15.36 down
    // The limit is 0.008 of the screen's width or height, so 8 pixels across stay a tap and 9 pan,
    // while downwards 15 stay and 16 pan.
    bool pans;
};

class PaintingMove : public Painting, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PaintingMove, AnEarlyMoveIsAViewGesture) {
    const Vec2 start = rig.cellOnScreen(1, 1);
    rig.headless.press(start.x, start.y);
    rig.headless.move(start.x + GetParam().dx, start.y + GetParam().dy);
    // Two frames are far short of the hold time, so only the distance moved can decide the gesture
    // here.
    rig.headless.frames(2);
    EXPECT_EQ(rig.handler().mouseGesture, GetParam().pans ? Gesture::gesture : Gesture::nothing);
    rig.headless.release();
    // A still press is a tap at release; a pan colours nothing.
    EXPECT_EQ(gm->totalColorPixels, GetParam().pans ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Tolerance, PaintingMove,
                         ::testing::Values(MoveCase{8, 0, false}, MoveCase{9, 0, true}, MoveCase{0, 15, false},
                                           MoveCase{0, 16, true}));

TEST_F(Painting, TwoTouchesStopTheHoldTimer) {
    const Vec2 a = rig.cellOnScreen(0, 1);
    const Vec2 b = rig.cellOnScreen(4, 1);
    // The pointer is held down along with both touches, so a hold timer that looked at the pointer
    // alone would run.
    rig.headless.input().pointerHeld = true;
    rig.headless.input().pointer = a;
    rig.headless.touches(a, b);
    // 40 frames are about 0.67 s, twice what turns a single press into hold-to-paint. Both touches
    // rest on red cells, so any painting would show in the count.
    rig.headless.frames(40);
    EXPECT_EQ(gm->time, 0);
    EXPECT_NE(rig.handler().mouseGesture, Gesture::consectiveColoring);
    EXPECT_FALSE(gm->brush->activeSelf());
    rig.headless.lift();
    EXPECT_EQ(gm->totalColorPixels, 0);
}

TEST_F(Painting, ThePreviewColoursNothing) {
    // The same tap colours cell (1, 0) when this flag is off, so the flag alone makes the
    // difference.
    gm->isDone = true;
    rig.tapCell(1, 0);
    EXPECT_EQ(gm->totalColorPixels, 0);
}

TEST_F(Painting, ATapOnTheTopBarColoursNothing) {
    // The bar covers the top of the screen; a cell drawn under it is out of reach.
    gm->spriteController->setPosition({0, 14.5f, 0});
    const Vec2 cell = rig.cellOnScreen(1, 1);
    // Screen y grows downwards from the top, so this confirms that the moved cell really lies up
    // by the bar before the press.
    ASSERT_LT(cell.y, 240);
    rig.headless.press(cell.x, cell.y);
    rig.headless.release();
    EXPECT_EQ(gm->totalColorPixels, 0);
}

TEST_F(Painting, TheLastCellOfAColourShowsTheCheck) {
    // The blue cell (3, 0) is tapped while red is still selected and stays unpainted. The eighth
    // red cell, (4, 1), is the last tap, so the selection moves on to blue, colour 1.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) rig.tapCell(x, y);
    EXPECT_EQ(rig.paletteLabel(0), gm->check);
    EXPECT_EQ(rig.paletteButton(0).child(0)->text->fontSize, 40);
    EXPECT_EQ(gm->currentIndex, 1);
}

TEST_F(Painting, SavingWritesAPngOfTheLayer) {
    rig.tapCell(0, 0);
    ASSERT_TRUE(gm->saveTextureToFile(*gm->colorTexture2D, "List/0", "0c"));
    // The 1 x 1 size is only a placeholder: loading the PNG resizes the texture, hence the width
    // of 5 below.
    Texture read(1, 1);
    ASSERT_TRUE(read.loadImage(Files::readAllBytes(rig.progressPath())));
    EXPECT_EQ(read.width(), 5);
    EXPECT_TRUE(sameTexel(read.getPixel(0, 0), roundColorToTenth(kRed)));
    // The file keeps three states apart: painted cells have their colour, unpainted ones are clear
    // and blanks are white.
    EXPECT_EQ(read.getPixel(1, 0), Colour::clear());
    EXPECT_EQ(read.getPixel(4, 0), Colour::white());
}

TEST_F(Painting, SavingFailsWhenTheFolderCannotBeMade) {
    // A file where the folder should be.
    Files::writeText(rig.headless.dataDir() + "/List", "in the way");
    // A plain file named List makes the folder List/0 impossible to create; the save has to report
    // that by returning false.
    EXPECT_FALSE(gm->saveTextureToFile(*gm->colorTexture2D, "List/0", "0c"));
}

} // namespace
} // namespace tessera
