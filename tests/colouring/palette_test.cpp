// The palette: what selecting a colour marks, and the colour progress bar.
#include "picture_rig.h"

#include "scenes/music_player_prefab.h"
#include "presentation/music_manager.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

const Colour kRed{0.8f, 0.2f, 0.2f, 1};
const Colour kBlue{0.2f, 0.3f, 0.9f, 1};

// 40 cells wide, all red but cell (10, 3): index 130, the only blue one.
TextureRef wideWithOneBlue() {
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

    const auto uploads = highlight.revision();
    rig.headless.click(rig.paletteButton(1));

    EXPECT_EQ(gm.currentIndex, 1);
    EXPECT_EQ(gm.currentColor, roundColorToTenth(kBlue));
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
    EXPECT_EQ(gm.progressBar->parent(), &rig.paletteButton(0));

    rig.headless.click(rig.paletteButton(1));
    EXPECT_EQ(rig.paletteButton(1).localScale, (Vec3{0.85f, 0.85f, 0}));
    EXPECT_EQ(rig.paletteButton(0).localScale, (Vec3{1, 1, 0}));
    EXPECT_EQ(gm.progressBar->parent(), &rig.paletteButton(1));
    EXPECT_EQ(gm.progressBar->child(0)->image->colour, roundColorToTenth(kBlue));
}

TEST(Palette, TheColourBarShowsTheColouredShareAcrossSwitches) {
    PictureRig rig;
    GameManager& gm = rig.open(*pictureFrom({"rrrrrrrrrrb"}, {{'r', kRed}, {'b', kBlue}}));
    for (int x = 0; x < 3; ++x) rig.tapCell(x, 0);
    const Image& fill = *gm.progressBar->child(0)->image;
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.3f);

    rig.headless.click(rig.paletteButton(1));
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
    EXPECT_FLOAT_EQ(gm.progressBar->child(0)->image->fillAmount(), 1);
    EXPECT_EQ(rig.paletteButton(0).localScale, (Vec3{0.85f, 0.85f, 0}));
    for (int x = 0; x < 3; ++x) EXPECT_EQ(gm.highlightedTexture2D->getPixel(x, 0), Colour::clear());
}

TEST(Palette, PressingTheSelectedButtonAgainKeepsItsMarksAndPlaysTheSound) {
    PictureRig rig;
    rig.writeSound("Sounds/pick");
    createMusicPlayer(rig.engine());
    rig.headless.frame();
    GameManager& gm = rig.open(*wideWithOneBlue());
    const AudioSource& pick = *MusicManager::musicController->colorButtonSource;

    rig.headless.click(rig.paletteButton(0));
    rig.headless.click(rig.paletteButton(0));
    EXPECT_EQ(pick.playCount(), 2u);
    EXPECT_TRUE(sameTexel(gm.highlightedTexture2D->getPixel(0, 0), gm.highlightColor));
    EXPECT_EQ(gm.currentIndex, 0);
}

} // namespace
} // namespace tessera
