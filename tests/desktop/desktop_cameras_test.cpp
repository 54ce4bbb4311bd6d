// The desktop's webcams (against a real device when the machine has one) and its photo
// chooser, with stand-in dialogs on PATH.
#include "desktop/desktop_file_chooser.h"
#include "desktop/v4l2_cameras.h"
#include "engine/files.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tessera {
namespace {

using testing::TempFolder;

// Needs real hardware, so it has two ways out: one when no device is found, one when a device is
// found but yields no frame. Only a camera that delivers reaches the size and pixel checks.
TEST(V4l2Camera, ARealWebcamDeliversRgbFramesWithoutHoldingTheGameUp) {
    if (findV4l2Cameras().empty()) GTEST_SKIP() << "no capture device under /dev/video*";
    V4l2Cameras cameras;
    const auto devices = cameras.devices();
    ASSERT_FALSE(devices.empty());
    auto stream = cameras.open("", 24);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->deviceName(), devices.front().name);
    stream->play();
    bool got = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Mimics a game loop: one update() about every 20 ms, with didUpdateThisFrame() read straight
    // after it. The deadline keeps a silent device from hanging the run.
    while (!got && std::chrono::steady_clock::now() < until) {
        const auto before = std::chrono::steady_clock::now();
        stream->update(); // never waits on the device
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
        got = stream->didUpdateThisFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!got) GTEST_SKIP() << "the device gave no frame in 5 s (busy?)";
    EXPECT_GT(stream->width(), 0);
    std::vector<std::uint8_t> rgb;
    // A 4 x 4 block at three bytes a pixel must come back as 48 bytes, with no alpha and no row
    // padding.
    stream->getPixels(0, 0, 4, 4, rgb);
    EXPECT_EQ(rgb.size(), 4u * 4 * 3);
    stream->stop();
}

// A stand-in dialog: writes its arguments one a line, prints `answer`, exits with `status`.
std::string standIn(const TempFolder& folder, const std::string& name, const std::string& answer, int status) {
    // The answer is put between single quotes in the script, so $( ) and ; stay plain text; an
    // answer holding a single quote would end the quoting early.
    const std::string path = folder / name;
    // The temporary stream closes at the end of this statement, so the script is complete and no
    // longer open for writing before anyone runs it. The shell is named by its full path because
    // PATH will hold only the test's folder.
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << folder.path()
                        << "/args.txt'\nprintf '%s\\n' '" << answer << "'\nexit " << status << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

// The dialogs are looked up on PATH: the test's folder only, while it lives.
class OnPath {
public:
    // The environment belongs to the whole process, so the old value is copied before setenv
    // replaces it. A PATH that was not set comes back as an empty one.
    explicit OnPath(const std::string& folder) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~OnPath() { ::setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

// Gives nothing both when the dialog closes without an answer and when ten seconds pass; a caller
// that must tell these apart looks at isOpen() afterwards.
std::optional<std::string> waitForAnswer(DesktopFileChooser& chooser) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (chooser.isOpen() && std::chrono::steady_clock::now() < until) {
        if (auto answer = chooser.poll()) return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(PhotoChooser, ZenityAnswersWithThePathAsItIsEvenWithShellCharacters) {
    TempFolder folder;
    const std::string chosen = "/home/me/My Photos/$(touch pwned); cat.jpg";
    standIn(folder, "zenity", chosen, 0);
    // Both dialogs are present here, so getting "/never" back would show that the wrong one was
    // asked.
    standIn(folder, "kdialog", "/never", 0);
    const OnPath path(folder.path());
    DesktopFileChooser chooser;
    ASSERT_TRUE(chooser.available());
    ASSERT_TRUE(chooser.open());
    EXPECT_FALSE(chooser.open()); // one dialog at a time
    EXPECT_EQ(waitForAnswer(chooser), chosen);
    EXPECT_FALSE(chooser.isOpen());
    EXPECT_FALSE(Files::exists("pwned"));
    // The script writes its arguments before it prints the answer, so args.txt is complete once
    // the answer has arrived.
    const auto args = lines(folder / "args.txt");
    ASSERT_GE(args.size(), 2u);
    EXPECT_EQ(args[0], "--file-selection");
    EXPECT_NE(std::find(args.begin(), args.end(), "Photos | *.png *.jpg *.jpeg *.webp *.PNG *.JPG *.JPEG *.WEBP"), args.end());
}

TEST(PhotoChooser, KdialogServesWhenZenityIsMissingAndACancelGivesNothing) {
    TempFolder folder;
    // Exit status 1 with only a bare newline printed plays the user's cancel.
    standIn(folder, "kdialog", "", 1);
    const OnPath path(folder.path());
    DesktopFileChooser chooser;
    ASSERT_TRUE(chooser.available());
    EXPECT_EQ(chooser.command().at(0), folder / "kdialog");
    ASSERT_TRUE(chooser.open());
    EXPECT_EQ(waitForAnswer(chooser), std::nullopt);
    const auto args = lines(folder / "args.txt");
    EXPECT_NE(std::find(args.begin(), args.end(), "--getopenfilename"), args.end());
}

TEST(PhotoChooser, WithoutEitherDialogThereIsNoChooser) {
    TempFolder folder;
    // An empty folder as PATH also hides any dialogs installed on the machine.
    const OnPath path(folder.path());
    DesktopFileChooser chooser;
    EXPECT_FALSE(chooser.available());
    EXPECT_FALSE(chooser.open());
    EXPECT_EQ(chooser.poll(), std::nullopt);
}

} // namespace
} // namespace tessera
