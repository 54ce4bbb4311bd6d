// Photos through the real binary: `--photo`, a file named alone, the `photo` command, a
// still camera with `--camera`, and the files that are no photo.
#include "base/png_codec.h"
#include "engine/files.h"
#include "json_reader.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tessera {
namespace {

namespace fs = std::filesystem;

// Each test writes a script, runs the executable on it without a window, and judges the run by the
// dump it leaves, its standard error and the files in its data folder.
class PhotoScript : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TESSERA_BINARY
        GTEST_SKIP() << "the tessera executable is not built";
#endif
        const char* assets = std::getenv("TESSERA_ASSETS");
        // These tests need the real picture content as well as the executable, and skip when
        // either is absent.
        if (!assets || !Files::exists(std::string(assets) + "/List/0/Color/0.png")) GTEST_SKIP() << "no game content built";
        assets_ = assets;
        std::vector<std::uint8_t> rgb(64 * 48 * 3, 90);
        Files::writeAllBytes(folder_.file("photo.png"), encodePng(64, 48, 3, rgb));
        // A PNG whose header claims 9000 x 9000: 81 megapixels, over the cap.
        std::vector<std::uint8_t> huge = encodePng(2, 2, 3, std::vector<std::uint8_t>(12, 0));
        // In a PNG the width starts at byte 16 and the height at byte 20, each as four bytes with
        // the highest first. Setting the low two to 23 28 in hex gives 9000, while the pixel data
        // stays that of a 2 x 2 picture.
        for (int at : {16, 20}) huge[at + 2] = 0x23, huge[at + 3] = 0x28;
        Files::writeAllBytes(folder_.file("huge.png"), huge);
        Files::writeText(folder_.file("notes.txt"), "not a photo");
    }

    // Runs the script with these extra arguments; the dump at the end, and standard error.
    test::JsonValue run(const std::string& script, const std::string& args) {
#ifdef TESSERA_BINARY
        // The dump command is appended directly, so a script has to end with a line break. It
        // records the state after the script's last command.
        std::ofstream(folder_.file("test.script")) << script << "dump " << folder_.file("end.json") << "\n";
        // The extra arguments go in bare so that they can hold several options, and callers quote
        // the paths in them. Standard error goes to a file for the tests to search.
        const std::string command = std::string("'") + TESSERA_BINARY + "' --headless --script '" +
                                    folder_.file("test.script") + "' --data-dir '" + data() + "' --assets '" + assets_ +
                                    "' " + args + " > /dev/null 2> '" + folder_.file("err.txt") + "'";
        const int status = std::system(command.c_str());
        // An EXPECT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
#endif
        std::ifstream err(folder_.file("err.txt"));
        std::stringstream text;
        text << err.rdbuf();
        errors_ = text.str();
        // Without a dump an empty object is parsed, and the first field a test asks for then
        // throws with its name.
        return test::parseJson(Files::exists(folder_.file("end.json")) ? readText("end.json") : "{}");
    }
    std::string readText(const std::string& name) const {
        std::ifstream in(folder_.file(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string data() const { return folder_.file("data"); }
    std::string quoted(const std::string& name) const { return "'" + folder_.file(name) + "'"; }

    test::TempFolder folder_;
    std::string assets_, errors_;
};

TEST_F(PhotoScript, APhotoNamedOnTheCommandLineStartsOnItsPreview) {
    // The option and the bare file name must lead to the same start, so both go through the same
    // checks.
    for (const std::string& args : {"--photo " + quoted("photo.png"), quoted("photo.png")}) {
        const auto dump = run("frames 3\n", args);
        EXPECT_EQ(dump["scene"].string(), "Gallery") << args;
        EXPECT_EQ(dump["captureState"].number(), 2) << args;
        EXPECT_EQ(dump["pictureSize"].number(), 75) << args;
        // The preview of a given photo needs no camera to be running.
        EXPECT_EQ(dump["cameras"].number(), 0) << args;
    }
}

TEST_F(PhotoScript, ThePhotoCommandMakesANewPictureWithTheChosenColours) {
    // The first dump is taken before Process is clicked, because that click leaves the preview for
    // the Main scene and the colour count has to be read while the preview is up.
    const auto dump = run("frames 3\nphoto " + folder_.file("photo.png") +
                              "\nframes 3\nclick nextColours\nclick nextColours\ndump " + folder_.file("preview.json") +
                              "\nclick Process\nframes 3\n",
                          "");
    const auto preview = test::parseJson(readText("preview.json"));
    EXPECT_EQ(preview["colours"].number(), 24);
    EXPECT_EQ(dump["scene"].string(), "Main");
    // The new picture is stored as a pair, colour and greyscale, under the same number.
    EXPECT_TRUE(Files::exists(data() + "/Camera/Color/0.png"));
    EXPECT_TRUE(Files::exists(data() + "/Camera/Greyscale/0.png"));
}

TEST_F(PhotoScript, FilesThatAreNoPhotoOrTooLargeLeaveThePlayerWhereTheyWere) {
    // Both files go through one run, so the second also shows that the game carries on after
    // refusing the first.
    const auto dump = run("frames 3\nphoto " + folder_.file("notes.txt") + "\nframes 3\nphoto " +
                              folder_.file("huge.png") + "\nframes 3\n",
                          "");
    EXPECT_EQ(dump["scene"].string(), "Home");
    // A refused photo must not even leave an empty folder behind.
    EXPECT_FALSE(fs::exists(data() + "/Camera"));
    EXPECT_NE(errors_.find("not a PNG, JPEG or WebP"), std::string::npos) << errors_;
    // The message gives the size claimed in the header, which tells this refusal apart from that
    // of the text file.
    EXPECT_NE(errors_.find("9000 x 9000"), std::string::npos) << errors_;
}

TEST_F(PhotoScript, AStillCameraShowsItsPhotoAsTheLiveCamera) {
    // The still photo takes the place of a camera device, so one camera counts as running and the
    // capture state is 1, where the preview of a given photo has 2.
    const auto dump = run("frames 3\nclick cameraRoll\nframes 5\n", "--camera " + quoted("photo.png") + " --camera-rotation 90");
    EXPECT_EQ(dump["scene"].string(), "Gallery");
    EXPECT_EQ(dump["captureState"].number(), 1);
    EXPECT_EQ(dump["cameras"].number(), 1);
}

} // namespace
} // namespace tessera
