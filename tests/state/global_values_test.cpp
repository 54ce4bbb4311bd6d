/*
 * Checks the state that the game keeps in static values, and the one value that is stored in the
 * preferences. The row counts are driven by a table of built-in categories and camera lists. The
 * stored value is read back first through a second Preferences on the same file and then through a
 * second engine on the same folders.
 */
#include "engine/engine.h"
#include "engine/preferences.h"
#include "state/global_values.h"
#include "support/scratch.h"

#include <gtest/gtest.h>


namespace tessera {
namespace {

class GlobalValuesTest : public ::testing::Test {
protected:
    // The values are static and shared by the whole test program, so they are reset on both sides
    // of each test, whatever order the tests run in.
    void SetUp() override { GlobalValues::resetForNewRun(); }
    void TearDown() override { GlobalValues::resetForNewRun(); }
    testing::TempFolder folder;
};

struct RowsCase {
    bool camera;
    int category;
    int cameraPictures;
    int rows;
    int cells;
};

class RequiredDataBlocks : public GlobalValuesTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(RequiredDataBlocks, CountsTwoPicturesARowAndSetsTheCells) {
    const auto& c = GetParam();
    GlobalValues::isCameraSelected = c.camera;
    GlobalValues::currentCategory = c.category;
    GlobalValues::cameraList.assign(c.cameraPictures, nullptr);
    GlobalValues::cameraListTrack.assign(c.cameraPictures, 0);
    // This call also sets totalCells, so it has to come before the check of the cells below.
    EXPECT_EQ(GlobalValues::requiredDataBlocks(), c.rows);
    EXPECT_EQ(GlobalValues::totalCells, c.cells);
}

// Rows are the cells divided by two and rounded up: 43 cells need 22 rows, 5 need 3 and 4 need 2.
// An empty camera list gives no rows.
INSTANTIATE_TEST_SUITE_P(Sets, RequiredDataBlocks,
                         ::testing::Values(RowsCase{false, 3, 0, 22, 43}, RowsCase{false, 2, 0, 3, 5},
                                           RowsCase{false, 0, 0, 6, 11}, RowsCase{false, 1, 0, 7, 13},
                                           RowsCase{false, 4, 0, 6, 11}, RowsCase{true, 3, 0, 0, 0},
                                           RowsCase{true, 0, 3, 2, 3},
                                           // the camera lists decide in camera mode, whatever the category
                                           RowsCase{true, 3, 4, 2, 4}));

TEST_F(GlobalValuesTest, EveryCategoryGetsAnEmptyThumbnailMap) {
    GlobalValues::initializeListOfList();
    ASSERT_EQ(GlobalValues::spritesDictionary.size(), 5u);
    for (auto& map : GlobalValues::spritesDictionary) EXPECT_TRUE(map.empty());
}

TEST_F(GlobalValuesTest, LeavingCameraModeKeepsTheCameraLists) {
    GlobalValues::isCameraSelected = true;
    GlobalValues::cameraList.assign(2, nullptr);
    GlobalValues::cameraListTrack = {0, 4};
    GlobalValues::isCameraSelected = false;
    // The two camera pictures would need one row, so 6 shows that the count comes from a built-in
    // category again.
    EXPECT_EQ(GlobalValues::requiredDataBlocks(), 6);
    EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int>{0, 4}));
}

TEST_F(GlobalValuesTest, ColoredButtonIsStoredAcrossRuns) {
    const std::string file = folder / "preferences.txt";
    {
        Preferences prefs(file);
        EXPECT_EQ(GlobalValues::ColoredButton(prefs), 0);
        GlobalValues::setColoredButton(prefs, 5);
        EXPECT_EQ(GlobalValues::ColoredButton(prefs), 5);
        ASSERT_TRUE(prefs.save());
    }
    // Resetting the static state first proves that the 5 read below comes from the file and not
    // from memory.
    GlobalValues::resetForNewRun();
    Preferences nextRun(file);
    EXPECT_EQ(GlobalValues::ColoredButton(nextRun), 5);
}

TEST_F(GlobalValuesTest, ColoredButtonSurvivesAnEngineRestart) {
    const EngineConfig config{folder / "data", folder / "assets"};
    {
        Engine first(config);
        EXPECT_EQ(GlobalValues::ColoredButton(first.prefs()), 0);
        GlobalValues::setColoredButton(first.prefs(), 5);
        // The test makes no save call of its own, so the value has to be on disk by the time the
        // engine has shut down.
        first.shutdown();
    }
    Engine second(config);
    EXPECT_EQ(GlobalValues::ColoredButton(second.prefs()), 5);
}

} // namespace
} // namespace tessera
