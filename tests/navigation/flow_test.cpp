// The whole road of one picture: home, categories, gallery, colouring and back.
#include "colouring/game_manager.h"
#include "navigation_rig.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

// Colours one cell of a 2 x 2 picture and goes back, then checks that the gallery shows the result
// from memory. The steps follow the player's own taps, since each scene depends on what the one
// before it chose.
TEST(Flow, ALeftPictureShowsItsNewThumbnailInTheGalleryWithoutANewPass) {
    NavigationRig rig;
    const TextureRef colour = fixtureTexture(2, 2, {1, 0, 0, 1});
    rig.headless.writeAssetPng("List/0/Color/1", *colour);
    rig.headless.writeAssetPng("List/0/Grey/1", *fixtureTexture(2, 2, kGrey));
    rig.engine.prefs().setInt("IsUserLearning", 1); // no tutorial over the picture
    rig.startHome();

    ASSERT_TRUE(rig.headless.click("Play"));
    rig.headless.frame();
    ASSERT_TRUE(rig.headless.click("Apps"));
    rig.headless.frame();
    ASSERT_EQ(rig.engine.sceneName(), "Gallery");
    ASSERT_TRUE(rig.headless.click("picture1"));
    rig.headless.frames(3);
    ASSERT_EQ(rig.engine.sceneName(), "Main");

    GameManager& gm = *rig.shown("Main Camera")->getBehaviour<GameManager>();
    const Vec3 at = gm.spriteController->position();
    // Aims at the middle of cell (0, 0): the sprite's position less the offset is the cell's
    // corner, and 0.5 is half a cell. The result is in pixels from the top left, as the press
    // expects.
    const Vec2 cell = rig.headless.worldToTopLeftScreen({at.x + 0.5f - gm.offset.x, at.y + 0.5f - gm.offset.y, 0});
    rig.headless.press(cell.x, cell.y);
    rig.headless.release();
    ASSERT_EQ(gm.totalColorPixels, 1);
    ASSERT_TRUE(rig.headless.click("back"));
    rig.headless.frame();
    ASSERT_EQ(rig.engine.sceneName(), "Gallery");

    ASSERT_EQ(GlobalValues::spritesDictionary[0].count(1), 1u);
    const SpriteRef thumbnail = GlobalValues::spritesDictionary[0][1];
    GameObject* shown = rig.shown("picture1");
    ASSERT_NE(shown, nullptr);
    // Compares the sprite itself and not just its pixels, so a second copy read from disk would
    // fail.
    EXPECT_EQ(shown->child(0)->image->sprite, thumbnail);
    EXPECT_EQ(thumbnail->texture->getPixel(0, 0), (Colour{1, 0, 0, 1}));
    // The loader's index is still 0, which shows that it did not step through the pictures again.
    EXPECT_EQ(rig.loader().currentIndex, 0);
}

} // namespace
} // namespace tessera::testing
