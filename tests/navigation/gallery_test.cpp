/*
 * Drives the picture gallery through a headless rig: a fixture first starts the home screen, then
 * opens the gallery either for a built-in category or for camera pictures, and the tests look at
 * the rows and panels that result. The mode and the chosen category travel in the static
 * GlobalValues, so they are set before the scene loads, and the first frame after loading lets the
 * screen start and read them. Input then goes through clicks or the back key, with simulated
 * seconds passed where a panel has to open or close. Rows hold two pictures, which is why row
 * counts and picture counts differ throughout.
 */
#include "engine/scroll_list.h"
#include "navigation/list_manager.h"
#include "navigation/simple_demo.h"
#include "navigation_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessera::testing {
namespace {

class GalleryTest : public ::testing::Test {
  protected:
    // The first home screen creates the player object that carries the loader, so openCamera
    // depends on this having run.
    void SetUp() override { rig.startHome(); }

    // The globals must be in place before loadScene, and the frame after it runs the screen's
    // start. A caller that changes totalModels has to do so before this call for the same reason.
    void openCategory(int category, int lastOpened = 0) {
        GlobalValues::isCameraSelected = false;
        GlobalValues::currentCategory = category;
        GlobalValues::selectedModelsIndex[category] = lastOpened;
        rig.engine.loadScene("Gallery");
        rig.headless.frame();
    }
    // The files must exist before the loader runs, because it lists the folder and opens the
    // gallery itself. The camera flag is set first so that the gallery starts in camera mode; with
    // no ids the folder stays empty.
    void openCamera(std::initializer_list<int> ids) {
        for (int id : ids)
            rig.writeCameraPicture(id, false);
        GlobalValues::isCameraSelected = true;
        rig.loader().loadAllCameraSprites();
        rig.headless.frame();
    }

    // The manager is looked up anew on each call because a scene load replaces the objects. It is
    // dereferenced without a check, so use this and list() only while the gallery scene is up.
    ListManager& manager() const { return *rig.shown("Main Camera")->getBehaviour<ListManager>(); }
    ScrollList& list() const { return *manager().scroller->getBehaviour<ScrollList>(); }
    // Finds a row by its object name, which is the row number as text. Inactive children are
    // skipped, so a hidden view with a matching name does not count, and a row that is not on
    // display gives null.
    GameObject* rowView(int row) const {
        GameObject* content = manager().scroller->child(0);
        for (int i = 0; i < content->childCount(); ++i)
            if (content->child(i)->activeSelf() && content->child(i)->name == std::to_string(row))
                return content->child(i);
        return nullptr;
    }

    NavigationRig rig;
};

struct JumpCase {
    const char* name;
    int pictures;
    int lastOpened;
    int row; // the row whose top ends at the top of the view
};

class GalleryJump : public GalleryTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(GalleryJump, ScrollsToTheRowOfTheLastOpenedPictureWithinAThirdOfASecond) {
    const JumpCase& c = GetParam();
    GlobalValues::totalModels[0] = c.pictures;
    // The picture count set above has to be there before the scene starts, since the list is sized
    // from it.
    openCategory(0, c.lastOpened);
    rig.headless.seconds(0.3f);
    // The top of the row meets the top of the view, unless the list ends first.
    const float rowStep = SimpleDemo::kRowHeight + list().spacing();
    // Rounds up, so an odd last picture gets a row of its own: 43 pictures give 22 rows and 7 give
    // 4.
    const int rows = (c.pictures + 1) / 2;
    // The largest possible offset. The last row has no spacing after it, so one spacing is taken
    // off; a list shorter than the view makes this negative, and the clamp below turns that into
    // 0.
    const float end = rows * rowStep - list().spacing() - manager().scroller->localRectSize().y;
    EXPECT_NEAR(list().scrollOffset(), std::min(c.row * rowStep, std::max(0.0f, end)), 0.5f);
    const auto visible = list().visibleRows();
    EXPECT_NE(std::find(visible.begin(), visible.end(), c.row), visible.end());
}

// Picture 12 sits in row 12 / 2 = 6 and picture 6 in row 3. With five or six pictures the expected
// row is 0 even though the last opened one lies further down, so the offset must stay 0.
INSTANTIATE_TEST_SUITE_P(Gallery, GalleryJump,
                         ::testing::Values(JumpCase{"softwaresAfterPicture12", 43, 12, 6},
                                           JumpCase{"sevenAfterPicture6", 7, 6, 3}, JumpCase{"fiveNeverJump", 5, 4, 0},
                                           JumpCase{"sixNeverJump", 6, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RatingCase {
    const char* name;
    int screensOpened;
    int picturesCompleted;
    int remindLater;
    bool asks;
};

class GalleryRating : public GalleryTest, public ::testing::WithParamInterface<RatingCase> {};

// The question needs a screen count of 1, a completed count that leaves 2 when divided by 4 (2 and
// 6 do, 0 does not) and a remindLater of 0. Asking also raises the screen count by one, which
// keeps the next gallery from asking again.
TEST_P(GalleryRating, AsksOnlyOnTheFirstScreenWithTwoPicturesOverAMultipleOfFour) {
    const RatingCase& c = GetParam();
    GlobalValues::numberofScreenOpen = c.screensOpened;
    GlobalValues::numberofModelsCompleted = c.picturesCompleted;
    rig.engine.prefs().setInt("remindLater", c.remindLater);
    // openCategory is not used here because it runs a frame, and the screen would then start
    // before the panel is assigned.
    rig.engine.loadScene("Gallery");
    GameObject* question = rig.engine.createObject("ratingPanel", rig.engine.find("Canvas"));
    question->setActive(false);
    question->addChild("content");
    manager().ratingPanel = question; // the layout has none yet; start has not run
    rig.headless.frame();
    EXPECT_EQ(question->activeSelf(), c.asks);
    EXPECT_EQ(GlobalValues::numberofScreenOpen, c.screensOpened + (c.asks ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryRating,
                         ::testing::Values(RatingCase{"neverWhileNothingCountsPictures", 1, 0, 0, false},
                                           RatingCase{"twoCompleted", 1, 2, 0, true},
                                           RatingCase{"sixCompleted", 1, 6, 0, true},
                                           RatingCase{"notTheFirstScreen", 2, 2, 0, false},
                                           RatingCase{"alreadyRated", 1, 2, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five pictures fill three rows, so row 2 holds picture 4 and an unused second cell. In a cell,
// child 0 is the picture and child 1 the delete button.
TEST_F(GalleryTest, TheSecondCellOfTheLastRowIsHiddenForAnOddCount) {
    openCategory(2); // "Search Engines": 5 pictures
    EXPECT_EQ(manager().simpleDemo->totalCells, 3);
    EXPECT_EQ(manager().gallerytext->text, "Search Engines");
    GameObject* last = rowView(2);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->child(0)->activeSelf());
    EXPECT_EQ(last->child(0)->child(0)->name, "4");
    EXPECT_EQ(last->child(0)->name, "picture4");
    EXPECT_FALSE(last->child(1)->activeSelf());
    EXPECT_FALSE(last->child(0)->child(1)->activeSelf()); // no delete button outside camera mode
}

TEST_F(GalleryTest, ACellShowsItsSavedThumbnailElseItsGreyPicture) {
    rig.writeGrey(1, 0);
    rig.writeGrey(1, 1);
    const SpriteRef saved = makeThumbnail(fixtureTexture(2, 2, kSaved));
    // Only picture 1 is in the map, so picture 0 has to fall back to its grey file. The check on
    // picture 1 compares sprite references, so an equal-looking sprite loaded from elsewhere would
    // fail.
    GlobalValues::spritesDictionary[1][1] = saved;
    openCategory(1);
    GameObject* row = rowView(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->child(1)->child(0)->image->sprite, saved);
    ASSERT_NE(row->child(0)->child(0)->image->sprite, nullptr);
    EXPECT_EQ(row->child(0)->child(0)->image->sprite->texture->getPixel(0, 0), kGrey);
}

TEST_F(GalleryTest, TappingAPictureRemembersItAndLoadsTheColouringScreenBehindTheLoadingPanel) {
    openCategory(2);
    ASSERT_TRUE(rig.headless.click("picture4"));
    EXPECT_EQ(GlobalValues::currentModel, 4);
    EXPECT_EQ(GlobalValues::selectedModelsIndex[2], 4);
    EXPECT_TRUE(rig.isShown("loadingPanel"));
    // Pins the panel's position among the Canvas children; a layout change that puts another child
    // before it fails here.
    EXPECT_EQ(rig.engine.find("Canvas")->child(3)->name, "loadingPanel");
    rig.headless.frames(3);
    EXPECT_EQ(rig.engine.sceneName(), "Main");
}

TEST_F(GalleryTest, TheBackButtonAndBackKeyLeadToTheCategories) {
    openCategory(3);
    // The scene change is checked after one more frame, and the second openCategory reloads the
    // gallery so that the button starts from the same state as the key.
    rig.headless.backKey();
    rig.headless.frame();
    EXPECT_EQ(rig.engine.sceneName(), "Category");
    openCategory(3);
    rig.headless.click("back");
    rig.headless.frame();
    EXPECT_EQ(rig.engine.sceneName(), "Category");
}

TEST_F(GalleryTest, CameraModeWithoutPicturesShowsTheCaptureViewWhoseBackGoesHome) {
    openCamera({});
    EXPECT_EQ(manager().simpleDemo->totalCells, 0);
    EXPECT_EQ(manager().gallerytext->text, "Gallery");
    EXPECT_TRUE(rig.isShown("canvas"));
    EXPECT_FALSE(rig.isShown("galleryGameObject"));
    rig.headless.click("back");
    rig.headless.frame();
    EXPECT_EQ(rig.engine.sceneName(), "Home");
}

TEST_F(GalleryTest, TheCaptureViewOfAFilledCameraGalleryGoesBackToTheList) {
    openCamera({0});
    ASSERT_FALSE(rig.isShown("canvas"));
    EXPECT_TRUE(rig.isShown("startCapturing"));
    // Showing the capture view is a panel change within the gallery, so it is visible right after
    // the input, without another frame. With a picture in the list, back returns to the list
    // instead of going home.
    rig.headless.click("startCapturing");
    EXPECT_TRUE(rig.isShown("canvas"));
    rig.headless.backKey();
    EXPECT_FALSE(rig.isShown("canvas"));
    EXPECT_TRUE(rig.isShown("scroller"));
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
}

TEST_F(GalleryTest, DeletingACameraPictureShowsTheRestFromTheStart) {
    openCamera({0, 3, 12});
    // Ids 0, 3 and 12 take positions 0, 1 and 2, so the second cell of row 0 is id 3.
    GameObject* second = rowView(0)->child(1);
    ASSERT_TRUE(second->child(1)->activeSelf());
    rig.headless.click(*second->child(1));
    rig.headless.seconds(0.4f);
    // The identifier is the position in the camera list, 1, and not the file number, 3.
    EXPECT_EQ(GlobalValues::deleteIdentifier, 1);
    ASSERT_TRUE(rig.isShown("deletePanel"));

    rig.headless.click("deleteTexture");
    rig.headless.seconds(0.25f);

    EXPECT_FALSE(rig.isShown("deletePanel"));
    EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int>{0, 12}));
    // Two different counts: the two pictures left make one row, so the list has 1 cell while
    // GlobalValues counts 2.
    EXPECT_EQ(manager().simpleDemo->totalCells, 1);
    EXPECT_EQ(GlobalValues::totalCells, 2);
    EXPECT_EQ(list().visibleRows(), std::vector<int>{0});
    EXPECT_TRUE(rowView(0)->child(1)->activeSelf());
    EXPECT_FALSE(Files::exists(rig.data("Camera/Greyscale/3.png")));
}

TEST_F(GalleryTest, TheBackKeyClosesTheDeleteQuestionBeforeLeaving) {
    openCamera({0});
    rig.headless.click(*rowView(0)->child(0)->child(1));
    rig.headless.seconds(0.4f);
    rig.headless.backKey();
    rig.headless.seconds(0.25f);
    EXPECT_FALSE(rig.isShown("deletePanel"));
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    // The question is gone by now, so the same key leaves the gallery, and in camera mode that
    // leads home, not to the categories.
    rig.headless.backKey();
    rig.headless.frame();
    EXPECT_EQ(rig.engine.sceneName(), "Home");
}

TEST_F(GalleryTest, DeletingTheOnlyCameraPictureLeavesNoRowAndBackGoesHome) {
    openCamera({7});
    rig.headless.click(*rowView(0)->child(0)->child(1));
    rig.headless.seconds(0.4f);
    rig.headless.click("deleteTexture");
    rig.headless.seconds(0.25f);
    EXPECT_EQ(manager().simpleDemo->totalCells, 0);
    EXPECT_TRUE(list().visibleRows().empty());
    rig.headless.click("back");
    rig.headless.frame();
    EXPECT_EQ(rig.engine.sceneName(), "Home");
    // Leaving does not clear the camera flag, so whoever opens a built-in category next has to
    // reset it, as Play does on the home screen.
    EXPECT_TRUE(GlobalValues::isCameraSelected);
}

} // namespace
} // namespace tessera::testing
