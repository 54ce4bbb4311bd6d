// The command line, and opening a picture straight away as the gallery would.
#include "app/launch.h"
#include "engine/files.h"
#include "state/global_values.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace tessera {
namespace {

// Command lines are parsed into LaunchOptions, the content folder is looked up in scratch
// directories, and a picture is opened as a launch would do it. The parsing tests go through this
// helper, which puts the program name in front as argv has it. The picture tests fill in
// LaunchOptions by hand and pass them to prepareOpenPicture, which leaves its results in the
// static GlobalValues and in the engine. That shared state is why their fixture resets
// GlobalValues on both sides of each test.
std::optional<LaunchOptions> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "tessera");
    // No null entry follows the last argument here, unlike in main's argv, so the parser has to
    // stop at the count.
    return parseLaunchOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(LaunchOptions, ReadsEveryOption) {
    std::string error;
    // The builtin form of --open takes two numbers, category then model, while the camera form
    // below takes a single index.
    auto o = parse({"--data-dir", "/d", "--assets", "/a", "--pictures-dir", "/p", "--size", "720x1280", "--open", "builtin", "3", "7"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/d");
    EXPECT_EQ(o->assetsDir, "/a");
    EXPECT_EQ(o->picturesDir, "/p");
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(o->open, LaunchOptions::Open::Builtin);
    EXPECT_EQ(o->category, 3);
    EXPECT_EQ(o->model, 7);

    o = parse({"--headless", "--script", "s.txt", "--open", "camera", "2"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->open, LaunchOptions::Open::Camera);
    EXPECT_EQ(o->cameraIndex, 2);
}

TEST(LaunchOptions, TakesAPhotoByOptionOrAloneAndAStillCamera) {
    std::string error;
    auto o = parse({"--photo", "/p/cat.jpg", "--camera", "/p/dog.png", "--camera-rotation", "90"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->photo, "/p/cat.jpg");
    EXPECT_EQ(o->cameraFile, "/p/dog.png");
    EXPECT_EQ(o->cameraRotation, 90);
    o = parse({"--size", "540x960", "/p/holiday photo.webp"}, error); // a desktop's "open with"
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->photo, "/p/holiday photo.webp");
    EXPECT_FALSE(o->cameraRotation);
}

TEST(LaunchOptions, RefusesBadCommandLinesWithAReason) {
    // Some rows are well formed but incomplete: --script and --headless are accepted together
    // above and refused alone, and --camera-rotation needs --camera. Others have a bad value, such
    // as 10x10, or one photo too many.
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "720"},           {"--size", "10x10"},          {"--size", "720x1280x3"},
        {"--open", "builtin", "3"},  {"--open", "builtin", "a", "1"}, {"--open", "gallery", "1"},
        {"--data-dir"},              {"--script", "s.txt"},         {"--headless"},
        {"--fullscreen"},            {"--photo"},                   {"a.jpg", "b.jpg"},
        {"--camera-rotation", "90"}, {"--camera", "c.png", "--camera-rotation", "left"},
    };
    for (const auto& args : bad) {
        // Declared inside the loop so that a message left by one row cannot satisfy the check for
        // the next.
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(LaunchOptions, AsksForTheVersionOrTheHelp) {
    std::string error;
    // Asking for the version or help counts as a successful parse with a flag set, not as an
    // error.
    EXPECT_TRUE(parse({"--version"}, error)->version);
    EXPECT_TRUE(parse({"--help"}, error)->help);
    EXPECT_FALSE(parse({}, error)->version);
}

// An installed copy: prefix/bin/tessera and its content in prefix/share/tessera.
struct ContentCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    // Each flag decides whether that folder gets a List subfolder, which is what makes it count as
    // content.
    bool installed, built, givenIsContent;
    // Whether the folder is passed at all, kept apart from givenIsContent so that a given folder
    // can lack content.
    bool give;
    const char* expect; // "installed", "built", "given" or "" (none found)
};

class ContentFolder : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentFolder, IsTheGivenOneElseTheInstalledOneElseTheBuildsOne) {
    const ContentCase c = GetParam();
    testing::TempFolder root;
    // Keyed by the words used in ContentCase::expect, so a row's expected word looks up its path
    // directly.
    const std::map<std::string, std::string> dirs = {
        {"installed", root / "usr/share/tessera"}, {"built", root / "build/assets"}, {"given", root / "mine"}};
    Files::createDirectory(root / "usr/bin");
    // Created for every row, so GivenFolderWithoutContent meets a folder that exists but has no
    // List in it.
    Files::createDirectory(root / "mine");
    if (c.installed) Files::createDirectory(root / "usr/share/tessera/List");
    if (c.built) Files::createDirectory(root / "build/assets/List");
    if (c.givenIsContent) Files::createDirectory(root / "mine/List");

    std::string looked;
    // An empty first argument means that no folder was given.
    const std::string found = findAssetsDir(c.give ? root / "mine" : "", root / "usr/bin", root / "build/assets", &looked);
    EXPECT_EQ(found, *c.expect ? dirs.at(c.expect) : "");
    if (!*c.expect) {
        // The message names every place it tried.
        for (const auto& [name, dir] : dirs)
            if (name == "given" ? c.give : !c.give) {
                // A given folder is the only place tried, so only its path must appear; without
                // one, both the installed and the built path must.
                EXPECT_NE(looked.find(dir), std::string::npos) << looked;
            }
    }
}

// In GivenFolderWithoutContent the installed and built folders both have content, yet nothing is
// expected: a wrong given folder is not quietly replaced by another.
INSTANTIATE_TEST_SUITE_P(Launch, ContentFolder, ::testing::Values(
    ContentCase{"InstalledBeforeBuilt", true, true, false, false, "installed"},
    ContentCase{"BuiltWhenNotInstalled", false, true, false, false, "built"},
    ContentCase{"GivenBeforeEverything", true, true, true, true, "given"},
    ContentCase{"GivenFolderWithoutContent", true, true, false, true, ""},
    ContentCase{"Nowhere", false, false, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class OpenPicture : public ::testing::Test {
protected:
    OpenPicture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-launch-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and root copies the
        // result before pattern goes away.
        root = ::mkdtemp(pattern.data());
        // These values are static and outlive a test, so they are cleared before the engine is
        // built.
        GlobalValues::resetForNewRun();
        engine = std::make_unique<Engine>(EngineConfig{root + "/data", root + "/assets"});
    }
    ~OpenPicture() override {
        // The engine goes first, while the globals and the folder it was configured with are still
        // in place.
        engine.reset();
        GlobalValues::resetForNewRun();
        std::filesystem::remove_all(root);
    }
    // Stores a 3 by 2 picture; the camera test recognises the loaded texture by that width of 3.
    void writeGrey(const std::string& name) {
        Files::createDirectory(root + "/data/Camera/Greyscale");
        Files::writeAllBytes(root + "/data/Camera/Greyscale/" + name + ".png", Texture(3, 2).encodeToPNG());
    }
    std::string root;
    std::unique_ptr<Engine> engine;
};

TEST_F(OpenPicture, BuiltinPictureLeavesTheGallerysChoices) {
    LaunchOptions o;
    o.open = LaunchOptions::Open::Builtin;
    o.category = 3;
    o.model = 7;
    std::string error;
    ASSERT_TRUE(prepareOpenPicture(o, *engine, error)) << error;
    EXPECT_FALSE(GlobalValues::isCameraSelected);
    EXPECT_EQ(GlobalValues::currentCategory, 3);
    EXPECT_EQ(GlobalValues::currentModel, 7);
    EXPECT_EQ(GlobalValues::selectedModelsIndex[3], 7);
    EXPECT_EQ(GlobalValues::spritesDictionary.size(), GlobalValues::totalModels.size());
    EXPECT_TRUE(engine->find("Music"));
    EXPECT_EQ(firstScene(o, *engine), "Main");

    o.model = 43; // category 3 holds pictures 0 to 42
    EXPECT_FALSE(prepareOpenPicture(o, *engine, error));
}

TEST_F(OpenPicture, CameraPictureIsFoundByItsPlaceInTheCameraGallery) {
    // Written out of order on purpose. Sorted as numbers they give 0, 3, 12, where sorting as text
    // would give 0, 12, 3, and the name that is no number is left out.
    for (const char* name : {"12", "0", "3", "notanumber"}) writeGrey(name);
    LaunchOptions o;
    o.open = LaunchOptions::Open::Camera;
    o.cameraIndex = 1;
    std::string error;
    ASSERT_TRUE(prepareOpenPicture(o, *engine, error)) << error;
    EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int>{0, 3, 12}));
    ASSERT_EQ(GlobalValues::cameraList.size(), 3u);
    EXPECT_EQ(GlobalValues::cameraList[1]->texture->width(), 3);
    EXPECT_TRUE(GlobalValues::isCameraSelected);
    // The place in the list is kept, not the file's number: place 1 is the picture named 3.
    EXPECT_EQ(GlobalValues::currentModel, 1);
    EXPECT_EQ(GlobalValues::selectedCameraModelIndex, 1);

    // One past the last of three places. A file named 3 does exist, so this also shows that the
    // index is not taken as a name.
    o.cameraIndex = 3;
    EXPECT_FALSE(prepareOpenPicture(o, *engine, error));
    EXPECT_NE(error.find("no camera picture 3"), std::string::npos) << error;
}

} // namespace
} // namespace tessera
