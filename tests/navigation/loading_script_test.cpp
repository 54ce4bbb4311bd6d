/*
 * Tests how the loader turns files in the data folder into sprites in GlobalValues and then opens
 * the gallery. A built-in category is read over several frames into a map keyed by picture number,
 * while camera pictures are read in one call into two parallel lists, one of file numbers and one
 * of sprites. Thumbnails that are missing or older than their progress file are composed again on
 * the way. Deleting works on a position in those lists and removes both the entries and the files
 * behind it.
 */
#include "base/log.h"
#include "navigation_rig.h"
#include "state/composed_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace tessera::testing {
namespace {

class LoadingScriptTest : public ::testing::Test {
  protected:
    // The loader sits on the player that the first home screen creates, so no test here can reach
    // it before this.
    void SetUp() override { rig.startHome(); }

    // Returns the keys in the map's own order, which the tests compare with ascending lists. A
    // category without an entry makes at() throw, so a missing map cannot pass for an empty one.
    std::vector<int> keysOf(int category) const {
        std::vector<int> keys;
        for (const auto& [k, sprite] : GlobalValues::spritesDictionary.at(category))
            keys.push_back(k);
        return keys;
    }
    bool exists(const std::string& relative) const { return Files::exists(rig.data(relative)); }

    NavigationRig rig;
};

TEST_F(LoadingScriptTest, TheCategoryPassReadsOnlyTheSavedThumbnailsThenOpensTheGalleryOnce) {
    rig.writeThumbnail(0, 3);
    rig.writeThumbnail(0, 7);
    GlobalValues::currentCategory = 0;
    // Taken before the pass so that a gallery opened once per thumbnail, and not once per pass,
    // would show in the count.
    const int loadsBefore = rig.engine.sceneLoadCount();

    rig.loader().loadAllSprites();
    // One read a frame: nothing is in the map until the first read has finished.
    EXPECT_TRUE(keysOf(0).empty());
    // Enough frames for the two reads and the scene change that follows them.
    rig.headless.frames(4);

    EXPECT_EQ(keysOf(0), (std::vector<int>{3, 7}));
    // Back at 0 after the pass; a leftover value would make the next category start partway
    // through.
    EXPECT_EQ(rig.loader().currentIndex, 0);
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_EQ(rig.engine.sceneLoadCount(), loadsBefore + 1);
    const Sprite& thumbnail = *GlobalValues::spritesDictionary[0][3];
    EXPECT_EQ(thumbnail.texture->width(), 4);
    // Point filtering keeps the texels of a tiny picture as sharp squares; a smoothing filter
    // would blur neighbouring cells together.
    EXPECT_EQ(thumbnail.texture->filterMode, FilterMode::Point);
    EXPECT_EQ(thumbnail.texture->getPixel(1, 1), kSaved);
}

TEST_F(LoadingScriptTest, ACategoryWithoutThumbnailsOpensTheGalleryInTheSameFrame) {
    GlobalValues::currentCategory = 2;
    // With nothing to read there is no frame to wait for, so no frames are run before the checks.
    rig.loader().loadAllSprites();
    EXPECT_EQ(rig.engine.sceneName(), "Gallery"); // outside a frame the change is at once
    EXPECT_TRUE(keysOf(2).empty());
    EXPECT_EQ(rig.loader().currentIndex, 0);
}

TEST_F(LoadingScriptTest, ABrokenThumbnailIsLeftOutWithOneLogLine) {
    rig.writeThumbnail(4, 1);
    const std::string broken = rig.data("List/4/2.png");
    Files::writeText(broken, "not a picture");
    std::vector<std::string> lines;
    // The sink holds a reference to the local list of lines, so the old sink must be back before
    // this test ends, or a later log line would write to a dead object.
    LogSink old = setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    GlobalValues::currentCategory = 4;
    rig.loader().loadAllSprites();
    rig.headless.frames(4);
    setLogSink(old);

    EXPECT_EQ(keysOf(4), std::vector<int>{1});
    // Counts lines that name the broken file, so other log lines do not matter and a second report
    // of the same file fails.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(broken) != std::string::npos; }),
              1);
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
}

// --- a kill between the two writes of a visit

// A progress file with one coloured cell, (1, 2) of a w x w picture.
TextureRef oneCellColoured(int w) {
    // The other cells stay fully transparent, meaning not yet coloured, so a composed thumbnail
    // has to take those from the grey picture.
    TextureRef progress = fixtureTexture(w, w, {0, 0, 0, 0});
    progress->setPixel(1, 2, kSaved);
    return progress;
}

// Two writes in quick succession can get the same timestamp on a file system with coarse times.
// Moving one back by ten seconds makes the order certain.
void makeOlder(const std::string& path) {
    namespace fs = std::filesystem;
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(10));
}

struct MendCase {
    const char* name;
    bool camera;
    bool thumbnailLeft; // an older thumbnail stayed, or none was ever written
};

class ThumbnailMend : public LoadingScriptTest, public ::testing::WithParamInterface<MendCase> {};

// A visit writes progress and thumbnail separately, so a kill in between leaves the thumbnail old
// or absent. The loader has to notice this from the files alone and rebuild the thumbnail from the
// grey picture and the progress.
TEST_P(ThumbnailMend, AThumbnailBehindItsProgressIsComposedAgain) {
    const MendCase& c = GetParam();
    const int w = c.camera ? 3 : 4;
    // The common start of both paths: List/1/2.png is the thumbnail and List/1/2c.png the progress
    // of picture 2 in category 1.
    const std::string stem = c.camera ? "Camera/List/5" : "List/1/2";
    if (c.camera) {
        rig.writeCameraPicture(5, false);
    } else {
        rig.writeGrey(1, 2);
        rig.writeThumbnail(1, 2); // written before the progress below: the visit before
    }
    // A camera picture that was never coloured comes without a thumbnail, so the older one is
    // added by hand; the built-in branch above has already written its own.
    if (c.camera && c.thumbnailLeft) rig.writeFile(stem + ".png", fixtureTexture(w, w, kSaved));
    if (!c.thumbnailLeft) Files::deleteFile(rig.data(stem + ".png"));
    rig.writeFile(stem + "c.png", oneCellColoured(w));
    // Done after both files exist. Without it the thumbnail might look as new as its progress and
    // be left alone.
    if (c.thumbnailLeft) makeOlder(rig.data(stem + ".png"));

    std::vector<std::string> lines;
    LogSink old = setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    // Camera loading finishes within the call, while the category pass needs frames to get through
    // its reads.
    if (c.camera) {
        rig.loader().loadAllCameraSprites();
    } else {
        GlobalValues::currentCategory = 1;
        rig.loader().loadAllSprites();
        rig.headless.frames(4);
    }
    // Restored before the ASSERT lines, since a failing ASSERT returns from the test at once and
    // would leave the sink pointing at a dead list.
    setLogSink(old);

    // On disk and in memory: the coloured cell in its colour, the rest grey.
    Texture written(1, 1);
    ASSERT_TRUE(written.loadImage(Files::readAllBytes(rig.data(stem + ".png"))));
    // The camera list is indexed by position, so file number 5, the only picture, is at 0; the
    // built-in map is keyed by picture number.
    const SpriteRef shown = c.camera ? GlobalValues::cameraList.at(0) : GlobalValues::spritesDictionary[1][2];
    ASSERT_TRUE(shown);
    // Cell (0, 0) tells the new thumbnail from the old one: the old camera thumbnail was made with
    // the saved colour, the composed one is grey there.
    for (const Texture* t : {&written, shown->texture.get()}) {
        EXPECT_EQ(t->getPixel(1, 2), kSaved);
        EXPECT_EQ(t->getPixel(0, 0), kGrey);
    }
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("composed the thumbnail") != std::string::npos; }),
              1);

    // Once mended, the next start reads the thumbnail as it is.
    EXPECT_FALSE(thumbnailIsBehind(rig.data(stem + "c.png"), rig.data(stem + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Kills, ThumbnailMend,
                         ::testing::Values(MendCase{"OlderBuiltIn", false, true}, MendCase{"MissingBuiltIn", false, false},
                                           MendCase{"OlderCamera", true, true}, MendCase{"MissingCamera", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingScriptTest, CameraPicturesAreListedByFileNumber) {
    // Written out of order on purpose. Sorted as text, 12 would come before 3; the expected list
    // is in numeric order.
    for (int id : {12, 3, 0})
        rig.writeCameraPicture(id, id == 3);
    // A name that is not a number must not get an entry, even though it is a readable picture.
    rig.writeFile("Camera/Greyscale/holiday.png", fixtureTexture(2, 2, kGrey));

    rig.loader().loadAllCameraSprites();

    // Both lists share their positions, so number 3 at position 1 here belongs to the sprite at
    // position 1 below.
    EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int>{0, 3, 12}));
    ASSERT_EQ(GlobalValues::cameraList.size(), 3u);
    // Coloured before: its saved thumbnail; never coloured: its grey picture.
    EXPECT_EQ(GlobalValues::cameraList[1]->texture->getPixel(0, 0), kSaved);
    EXPECT_EQ(GlobalValues::cameraList[0]->texture->getPixel(0, 0), kGrey);
    EXPECT_EQ(GlobalValues::cameraList[0]->texture->width(), 3);
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
}

TEST_F(LoadingScriptTest, NoCameraFolderGivesAnEmptyListAndStillOpensTheGallery) {
    rig.loader().loadAllCameraSprites();
    // A missing folder counts as no pictures and not as a failure, so the gallery still opens and
    // can offer its capture view.
    EXPECT_TRUE(GlobalValues::cameraList.empty());
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
}

TEST_F(LoadingScriptTest, AnEmptyGreyFileLeavesTheOnePixelThumbnail) {
    rig.writeCameraPicture(4, false);
    // No bytes means nothing to decode. The picture keeps its place with a one-pixel texture, so
    // the user can still see the entry and delete it.
    Files::writeAllBytes(rig.data("Camera/Greyscale/4.png"), {});
    rig.loader().loadAllCameraSprites();
    ASSERT_EQ(GlobalValues::cameraList.size(), 1u);
    EXPECT_EQ(GlobalValues::cameraList[0]->texture->width(), 1);
}

struct DeleteCase {
    const char* name;
    bool coloured;
};

class DeleteCameraPicture : public LoadingScriptTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteCameraPicture, RemovesItsFilesAndItsEntries) {
    for (int id : {0, 3, 12})
        rig.writeCameraPicture(id, GetParam().coloured);
    rig.loader().loadAllCameraSprites();
    const SpriteRef last = GlobalValues::cameraList[2];
    // Position 1 in the list 0, 3, 12, so the files to go are those of number 3.
    GlobalValues::deleteIdentifier = 1;
    // Put there so that its absence afterwards proves a removal, also for a picture that was never
    // coloured.
    Files::writeText(rig.data("Camera/List/3.order"), "TSO1");

    rig.loader().deleteTextureFromPersistentDataPath();

    EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int>{0, 12}));
    ASSERT_EQ(GlobalValues::cameraList.size(), 2u);
    // The last sprite moves from position 2 to 1 along with its number. Removing from just one of
    // the lists would pair number 12 with the wrong picture.
    EXPECT_EQ(GlobalValues::cameraList[1], last);
    for (const char* file : {"Camera/Greyscale/3.png", "Camera/Color/3.png", "Camera/List/3.png", "Camera/List/3c.png",
                             "Camera/List/3.order"})
        EXPECT_FALSE(exists(file)) << file;
    for (const char* file : {"Camera/Greyscale/0.png", "Camera/Color/12.png"})
        EXPECT_TRUE(exists(file)) << file;
    // A neighbour's thumbnail is there only if it was coloured, so the delete must neither remove
    // it nor create one.
    EXPECT_EQ(exists("Camera/List/12.png"), GetParam().coloured);
}

INSTANTIATE_TEST_SUITE_P(LoadingScript, DeleteCameraPicture,
                         ::testing::Values(DeleteCase{"neverColoured", false}, DeleteCase{"coloured", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingScriptTest, DeletingAPositionOutsideTheListTouchesNothing) {
    rig.writeCameraPicture(0, false);
    rig.loader().loadAllCameraSprites();
    // One picture makes 0 the last valid position, so 1 is the first one outside the list.
    GlobalValues::deleteIdentifier = 1;
    rig.loader().deleteTextureFromPersistentDataPath();
    EXPECT_EQ(GlobalValues::cameraListTrack, std::vector<int>{0});
    EXPECT_TRUE(exists("Camera/Greyscale/0.png"));
}

// An empty number means that the name is not accepted as a camera picture.
struct FileNumberCase {
    const char* file;
    std::optional<int> number;
};

TEST(CameraFileNumber, OnlyTheNamesTheGameWritesCount) {
    // Accepted names are those that the number alone can rebuild. 01.png would read as 1, yet a
    // path made from 1 names another file, and 012.png would clash with 12.png. Signs and spaces
    // fall to the same rule, and 99999999999 is beyond the 2147483647 that a 32-bit int can hold.
    const FileNumberCase cases[] = {{"0.png", 0},
                                    {"12.png", 12},
                                    {"012.png", std::nullopt},
                                    {"x.png", std::nullopt},
                                    {"3a.png", std::nullopt},
                                    {".png", std::nullopt},
                                    {"-1.png", std::nullopt},
                                    {"-0.png", std::nullopt},
                                    {"-00.png", std::nullopt},
                                    {"+1.png", std::nullopt},
                                    {"01.png", std::nullopt},
                                    {" 1.png", std::nullopt},
                                    {"1 .png", std::nullopt},
                                    {"99999999999.png", std::nullopt}};
    for (const FileNumberCase& c : cases)
        EXPECT_EQ(cameraFileNumber(c.file), c.number) << c.file;
}

} // namespace
} // namespace tessera::testing
