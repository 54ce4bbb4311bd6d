// The palette: what selecting a colour marks, and the colour progress bar.
#include "picture_rig.h"

#include "scenes/music_player_prefab.h"
#include "presentation/music_manager.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Opens small pictures in the colouring scene and switches colours, mostly by clicking palette
// buttons, to check what follows the selection: the current list, the highlight marks, the button
// scale and the progress bar. Finishing a colour also moves the selection, which some tests use to
// reach a later colour. Each test builds its own PictureRig, so no selection or progress carries
// over.
const Colour kRed{0.8f, 0.2f, 0.2f, 1};
const Colour kBlue{0.2f, 0.3f, 0.9f, 1};

// 40 cells wide, all red but cell (10, 3): index 130, the only blue one.
TextureRef wideWithOneBlue() {
    // Cells are indexed row by row from the bottom: 3 * 40 + 10 = 130. Width and height differ, so
    // only dividing by the width leads back to (10, 3).
    TextureRef picture = plainPicture(40, 4, kRed);
    picture->setPixel(10, 3, kBlue);
    return picture;
}

TEST(Palette, SelectingAColourMarksItsCellsOnly) {
    PictureRig rig;
    GameManager& gm = rig.open(*wideWithOneBlue());
    const Texture& highlight = *gm.highlightedTexture2D;
    EXPECT_TRUE(sameTexel(highlight.getPixel(0, 0), gm.highlightColor));
    EXPECT_EQ(highlight.getPixel(10, 3), Colour::clear());

    // Counted after opening, so the upload that drew the first marks is left out.
    const auto uploads = highlight.revision();
    rig.headless.click(rig.paletteButton(1));

    EXPECT_EQ(gm.currentIndex, 1);
    EXPECT_EQ(gm.currentColor, roundColorToTenth(kBlue));
    // Compares addresses: the current list must be the entry in mapping itself, not a copy that
    // would miss later removals.
    EXPECT_EQ(gm.currentList, &gm.mapping[1]);
    EXPECT_TRUE(sameTexel(gm.highlightedTexture2D->getPixel(10, 3), gm.highlightColor)); // index 130 at width 40
    EXPECT_EQ(gm.highlightedTexture2D->getPixel(0, 0), Colour::clear());
    // The old marks and the new ones reach the screen in one upload.
    EXPECT_EQ(gm.highlightedTexture2D->revision(), uploads + 1);
}

TEST(Palette, TheSelectedButtonShrinksAndCarriesTheProgressBar) {
    PictureRig rig;
    GameManager& gm = rig.open(*wideWithOneBlue());
    EXPECT_TRUE(gm.progressBar->activeSelf());
    // There is a single bar, which is moved under whichever button is selected; colour 0 has it
    // when the picture opens.
    EXPECT_EQ(gm.progressBar->parent(), &rig.paletteButton(0));

    rig.headless.click(rig.paletteButton(1));
    EXPECT_EQ(rig.paletteButton(1).localScale, (Vec3{0.85f, 0.85f, 0}));
    EXPECT_EQ(rig.paletteButton(0).localScale, (Vec3{1, 1, 0}));
    EXPECT_EQ(gm.progressBar->parent(), &rig.paletteButton(1));
    EXPECT_EQ(gm.progressBar->child(0)->image->colour, roundColorToTenth(kBlue));
}

// Twelve colours, one cell each but the last: finishing a colour far along the row moves
// the selection on, and the palette scrolls to show it.
TEST(Palette, ThePaletteScrollsToAColourSelectedByItself) {
    std::vector<Colour> colours;
    // Red takes four values and green three, giving 12 different colours. The steps are whole
    // tenths, so rounding to tenths merges none of them.
    for (int i = 0; i < 12; ++i) colours.push_back({(i % 4) * 0.3f, (i / 4) * 0.4f, 0.9f, 1});
    TextureRef picture = makeTexture(13, 1);
    for (int x = 0; x < 12; ++x) picture->setPixel(x, 0, colours[x]);
    // Colour 11 gets a second cell, at x = 12.
    picture->setPixel(12, 0, colours[11]);
    PictureRig rig;
    GameManager& gm = rig.open(*picture);
    GameObject& palette = *gm.colorButtonList->parent();
    rig.headless.frame();
    ASSERT_GT(rig.paletteButton(11).worldRect().xMax(), palette.worldRect().xMax()) << "the last colour starts out of view";

    // Selects colour 10 without a click. The old button is deselected before currentColorButton
    // changes, and selecting comes last because it works from the new value.
    gm.unSlectPerviousColorNumbers();
    gm.currentColorButton = &rig.paletteButton(10);
    gm.selectcurrentColorNumbers();
    rig.tapCell(10, 0); // finishes colour 10: the selection moves on to colour 11
    // Colours 0 to 9 are still unfinished, so the selection goes on to the next colour and not
    // back to the first one with cells left.
    ASSERT_EQ(gm.currentIndex, 11);
    rig.headless.frame();
    // Both edges are checked, so the button must be fully in view; the small margin absorbs float
    // rounding.
    EXPECT_LE(rig.paletteButton(11).worldRect().xMax(), palette.worldRect().xMax() + 1e-3f);
    EXPECT_GE(rig.paletteButton(11).worldRect().x, palette.worldRect().x - 1e-3f);
}

TEST(Palette, TheColourBarShowsTheColouredShareAcrossSwitches) {
    PictureRig rig;
    GameManager& gm = rig.open(*pictureFrom({"rrrrrrrrrrb"}, {{'r', kRed}, {'b', kBlue}}));
    // Three of the ten red cells give 0.3; the single blue cell is not part of red's share.
    for (int x = 0; x < 3; ++x) rig.tapCell(x, 0);
    const Image& fill = *gm.progressBar->child(0)->image;
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.3f);

    rig.headless.click(rig.paletteButton(1));
    // No blue cell is painted yet, so the bar must drop to 0 and then get red's 0.3 back from
    // red's own progress.
    EXPECT_FLOAT_EQ(gm.progressBar->child(0)->image->fillAmount(), 0);
    rig.headless.click(rig.paletteButton(0));
    EXPECT_FLOAT_EQ(gm.progressBar->child(0)->image->fillAmount(), 0.3f);
}

TEST(Palette, AFinishedColourCanStillBeSelected) {
    PictureRig rig;
    GameManager& gm = rig.open(*pictureFrom({"rbb"}, {{'r', kRed}, {'b', kBlue}}));
    rig.tapCell(0, 0); // red done, blue selected
    ASSERT_EQ(gm.currentIndex, 1);

    rig.headless.click(rig.paletteButton(0));
    EXPECT_EQ(gm.currentIndex, 0);
    EXPECT_TRUE(gm.currentList->empty());
    // Red's list is now empty, but its share is still 1 of 1: the total has to be the colour's
    // full cell count, not the cells left.
    EXPECT_FLOAT_EQ(gm.progressBar->child(0)->image->fillAmount(), 1);
    EXPECT_EQ(rig.paletteButton(0).localScale, (Vec3{0.85f, 0.85f, 0}));
    // Blue was highlighted until the click, so its two cells must be cleared too, while finished
    // red adds no marks.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(gm.highlightedTexture2D->getPixel(x, 0), Colour::clear());
}

TEST(Palette, PressingTheSelectedButtonAgainKeepsItsMarksAndPlaysTheSound) {
    PictureRig rig;
    // The sound file and the music player are set up before the picture opens, and a frame runs in
    // between so that the player can start.
    rig.writeSound("Sounds/pick");
    createMusicPlayer(rig.engine());
    rig.headless.frame();
    GameManager& gm = rig.open(*wideWithOneBlue());
    const AudioSource& pick = *MusicManager::musicController->colorButtonSource;

    // Button 0 is already selected on opening, so both clicks are repeats: each plays the sound,
    // and neither may wipe the marks.
    rig.headless.click(rig.paletteButton(0));
    rig.headless.click(rig.paletteButton(0));
    EXPECT_EQ(pick.playCount(), 2u);
    EXPECT_TRUE(sameTexel(gm.highlightedTexture2D->getPixel(0, 0), gm.highlightColor));
    EXPECT_EQ(gm.currentIndex, 0);
}

} // namespace
} // namespace tessera
