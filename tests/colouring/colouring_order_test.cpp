// The order the cells were coloured in: recorded while painting, written beside the
// progress when leaving, read back when resuming, removed with the progress, and rebuilt
// from the progress when its file is missing or does not fit.
#include "colouring/colouring_order.h"
#include "colouring/screen_rig.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera::testing {
namespace {

// Taps cells on a small picture, leaves and reopens the screen, and compares the order kept in
// memory and on disk with the order of the taps. A cell is numbered y * width + x from the bottom
// left, so on the 4 x 3 picture (2, 2) is 10. Reading falls back to ascending cell order, so the
// expected lists are deliberately not ascending: a lost order file would show up as a different
// list. The damage cases skip the screen and hand prepared bytes straight to the reader.
std::vector<int> storedOrder(const ScreenRig& rig, const std::string& progress) {
    const Texture saved = decoded(Files::readAllBytes(rig.data(progress)));
    return ColouringOrder::read(ColouringOrder::pathFor(rig.data(progress)), saved, *leavingPicture()).cells;
}

TEST(ColouringOrder, PathSitsBesideTheProgressFile) {
    EXPECT_EQ(ColouringOrder::pathFor("/d/List/3/7c.png"), "/d/List/3/7.order");
    EXPECT_EQ(ColouringOrder::pathFor("/d/Camera/List//12c.png"), "/d/Camera/List//12.order");
    // Without the c before the extension it is no progress file, and the answer is an empty path.
    EXPECT_EQ(ColouringOrder::pathFor("/d/List/3/7.png"), "");
}

TEST(ColouringOrder, FollowsThePlayerAcrossVisitsAndGoesWithTheProgress) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    rig.open();
    rig.tap(1, 0);
    rig.tap(0, 0); // the red colour is finished: the selection moves on to blue
    rig.tap(2, 2);
    ASSERT_TRUE(rig.clickNamed("back"));
    // A rebuild from the progress alone would give 0, 1, 10, so this list can only come from the
    // order file.
    EXPECT_EQ(storedOrder(rig, "List/2/5c.png"), (std::vector<int>{1, 0, 10}));

    rig.open();
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.clickNamed("yes"));
    rig.headless.seconds(0.3f);
    EXPECT_EQ(rig.gm->colouringOrder.cells, (std::vector<int>{1, 0, 10}));
    // Cell 2 has to land behind the three resumed ones; a visit that started a new list would
    // store 2 alone.
    rig.tap(2, 0);
    ASSERT_TRUE(rig.clickNamed("back"));
    EXPECT_EQ(storedOrder(rig, "List/2/5c.png"), (std::vector<int>{1, 0, 10, 2}));

    rig.open();
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.clickNamed("no"));
    EXPECT_FALSE(Files::exists(rig.data("List/2/5.order")));
}

TEST(ColouringOrder, TheBucketRecordsEveryCellItFills) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    rig.open();
    rig.gm->paintbucket();
    // Red is selected on opening and has two cells, (0, 0) and (1, 0); one use of the bucket
    // records both.
    EXPECT_EQ(rig.gm->colouringOrder.cells.size(), 2u);
    EXPECT_EQ(rig.gm->colouringOrder.cells.size(), static_cast<std::size_t>(rig.gm->totalColorPixels));
}

struct DamageCase {
    const char* name;
    // Makes the bytes of the order file from the intact order; an empty result means that no file
    // is written at all.
    std::vector<std::uint8_t> (*bytes)(const ColouringOrder& good);
    // Whether reading reports the damage in one log line. A missing file is rebuilt silently.
    bool logged;
};

// The size is a parameter so that a case can claim another one: 3 x 4 has the same 12 cells as 4 x
// 3, so a check of the cell count alone would miss it.
std::vector<std::uint8_t> fileOf(const ColouringOrder& order, int w, int h) {
    TempFolder folder;
    order.write(folder / "o.order", w, h);
    return Files::readAllBytes(folder / "o.order");
}

class DamagedOrder : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedOrder, IsRebuiltFromTheProgressInCellOrder) {
    // Cells 5 and 2 are coloured, in that order.
    const TextureRef original = leavingPicture();
    TextureRef progress = makeTexture(4, 3);
    progress->fill(Colour::clear());
    progress->setPixel(1, 1, kBlue);
    progress->setPixel(2, 0, kBlue);
    TempFolder folder;
    const auto bytes = GetParam().bytes(ColouringOrder{{5, 2}});
    if (!bytes.empty()) Files::writeAllBytes(folder / "7.order", bytes);

    LogCapture log;
    const ColouringOrder read = ColouringOrder::read(folder / "7.order", *progress, *original);
    const bool intact = std::string(GetParam().name) == "intact";
    // The file says 5, 2 and a rebuild says 2, 5, so the result tells which of the two was used.
    EXPECT_EQ(read.cells, intact ? (std::vector<int>{5, 2}) : (std::vector<int>{2, 5}));
    EXPECT_EQ(log.lines.size(), GetParam().logged ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedOrder,
    ::testing::Values(
        DamageCase{"intact", [](const ColouringOrder& o) { return fileOf(o, 4, 3); }, false},
        DamageCase{"missing", [](const ColouringOrder&) { return std::vector<std::uint8_t>{}; }, false},
        DamageCase{"garbage", [](const ColouringOrder&) { return bytesOf("not an order file at all"); }, true},
        DamageCase{"truncated", [](const ColouringOrder& o) { auto b = fileOf(o, 4, 3); b.pop_back(); return b; }, true},
        DamageCase{"otherSize", [](const ColouringOrder& o) { return fileOf(o, 3, 4); }, true},
        DamageCase{"missesACell", [](const ColouringOrder&) { return fileOf(ColouringOrder{{5}}, 4, 3); }, true},
        DamageCase{"namesAnUncolouredCell", [](const ColouringOrder&) { return fileOf(ColouringOrder{{5, 2, 3}}, 4, 3); }, true},
        DamageCase{"namesACellTwice", [](const ColouringOrder&) { return fileOf(ColouringOrder{{5, 2, 5}}, 4, 3); }, true},
        DamageCase{"outsideThePicture", [](const ColouringOrder&) { return fileOf(ColouringOrder{{5, 2, 99}}, 4, 3); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessera::testing
