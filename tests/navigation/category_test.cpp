/*
 * Drives the category screen through a headless engine: files are written, the scene is opened,
 * cells or the back key are pressed, and the scene name and GlobalValues are read afterwards.
 * Tapping a category leads to the gallery, with a pass over the thumbnail files first if none of
 * that category are in memory. The scroll position and the thumbnails are kept in GlobalValues, so
 * they outlast the scene and are there on the next visit.
 */
#include "navigation/category_manager.h"
#include "navigation_rig.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

class CategoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each category picture gets its own level of red, 0, 50, 100, 150 and 200, so a picture
        // in the wrong cell shows up in a pixel check.
        for (int i = 0; i < 5; ++i)
            rig.headless.writeAssetPng("Category/" + std::to_string(i), *fixtureTexture(2, 2, {byte(50 * i), 0, 0, 1}));
        rig.startHome();
    }
    void openCategories() {
        rig.engine.loadScene("Category");
        rig.headless.frame();
    }
    GameObject& list() const { return *rig.shown("parent"); }
    ScrollView& scroll() const { return *rig.shown("scrollView")->scrollView; }

    NavigationRig rig;
};

TEST_F(CategoryTest, TheFirstVisitListsTheFiveCategoriesWithTheirPicturesFromTheTop) {
    openCategories();
    // Stops the test on a wrong count, since the loop below reaches for five children.
    ASSERT_EQ(list().childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const GameObject& cell = *list().child(i);
        EXPECT_EQ(cell.name, GlobalValues::categories[i]);
        EXPECT_EQ(cell.child(1)->text->text, GlobalValues::categories[i]);
        ASSERT_NE(cell.child(0)->image->sprite, nullptr);
        EXPECT_EQ(cell.child(0)->image->sprite->texture->getPixel(0, 0), (Colour{byte(50 * i), 0, 0, 1}));
    }
    EXPECT_EQ(scroll().verticalNormalizedPosition(), 1.0f);
}

TEST_F(CategoryTest, TappingTheFourthCellOpensSoftwaresThroughTheLoadingPanel) {
    rig.writeThumbnail(3, 20);
    openCategories();
    ASSERT_TRUE(rig.headless.click("Softwares"));
    EXPECT_EQ(GlobalValues::currentCategory, 3);
    EXPECT_TRUE(rig.isShown("loadingPanel"));
    EXPECT_EQ(rig.engine.sceneName(), "Category"); // the thumbnail is still being read
    rig.headless.frames(2);
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_EQ(GlobalValues::spritesDictionary[3].count(20), 1u);
}

TEST_F(CategoryTest, ACategoryWithThumbnailsInMemoryOpensWithoutAPass) {
    // Thumbnail 2 is put in memory and thumbnail 5 only on disk. If 5 is still absent after the
    // tap, the files were not looked through.
    GlobalValues::spritesDictionary[0][2] = makeThumbnail(fixtureTexture(2, 2, kSaved));
    rig.writeThumbnail(0, 5);
    openCategories();
    rig.headless.click("Apps");
    rig.headless.frame();
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_EQ(GlobalValues::spritesDictionary[0].count(5), 0u);
}

TEST_F(CategoryTest, ACategoryWithoutThumbnailsIsLookedThroughAgainAtEveryTap) {
    openCategories();
    ASSERT_TRUE(rig.headless.click("Apps"));
    rig.headless.frame();
    ASSERT_EQ(rig.engine.sceneName(), "Gallery");
    // An empty entry must not count as already loaded, or the thumbnail written next would stay
    // unseen at the second tap.
    EXPECT_TRUE(GlobalValues::spritesDictionary[0].empty());

    rig.writeThumbnail(0, 6);
    openCategories();
    ASSERT_TRUE(rig.headless.click("Apps"));
    rig.headless.frames(2);
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_EQ(GlobalValues::spritesDictionary[0].count(6), 1u);
}

TEST_F(CategoryTest, TheScrollPositionIsKeptByATapTheBackButtonAndTheBackKey) {
    const char* leaves[] = {"tap", "back", "backKey"};
    for (const std::string leave : leaves) {
        SCOPED_TRACE(leave);
        openCategories();
        scroll().setVerticalNormalizedPosition(0.4f);
        rig.headless.frame();
        // The second category has no thumbnails in this test, so its pass ends at once and one
        // frame is enough to leave the scene.
        if (leave == "tap") rig.headless.click(*list().child(1));
        if (leave == "back") rig.headless.click("back");
        if (leave == "backKey") rig.headless.backKey();
        rig.headless.frame();
        EXPECT_NE(rig.engine.sceneName(), "Category");
        EXPECT_FLOAT_EQ(GlobalValues::verticalPosition, 0.4f);
        openCategories();
        EXPECT_FLOAT_EQ(scroll().verticalNormalizedPosition(), 0.4f);
    }
}

// The loader opens the gallery when its pass ends, wherever the player is by then: the
// back key waits while the loading panel is up rather than lead home and then away again.
TEST_F(CategoryTest, TheBackKeyWaitsWhileTheGalleryIsOnItsWay) {
    // Ten thumbnails make the pass last several frames, so the back key arrives while it is still
    // running.
    for (int m = 0; m < 10; ++m)
        rig.writeThumbnail(3, m);
    openCategories();
    ASSERT_TRUE(rig.headless.click("Softwares"));
    rig.headless.backKey();
    EXPECT_EQ(rig.engine.sceneName(), "Category");
    EXPECT_TRUE(rig.isShown("loadingPanel"));
    rig.headless.frames(15);
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    // All ten are there, so the ignored back key did not cut the pass short either.
    EXPECT_EQ(GlobalValues::spritesDictionary[3].size(), 10u);
}

TEST_F(CategoryTest, BackLeadsHome) {
    openCategories();
    rig.headless.backKey();
    EXPECT_EQ(rig.engine.sceneName(), "Home");
}

} // namespace
} // namespace tessera::testing
