// A failed write while leaving never loses the visit: the player stays on the picture,
// the files written before stay, and the next back or home tries again.
#include "colouring/screen_rig.h"
#include "base/log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// Writes stop at `bytes` for the whole process, as on a full disk.
struct FileSizeLimit {
    // The limits found on entry, put back by the destructor.
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process. Ignored, a write past the limit fails with EFBIG,
        // so the code under test sees an ordinary error. The signal stays ignored after the
        // destructor.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limited = before;
        // Only the soft limit drops. The hard limit keeps its value, so the destructor can raise
        // the soft one again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};

// Catches log lines for its lifetime and then puts the former sink back. The sink holds this, so
// the object must stay where it was built; lines is declared before previous so that it exists
// once the sink can be called.
struct LogLines {
    std::vector<std::string> lines;
    LogSink previous = setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    ~LogLines() { setLogSink(previous); }
    bool mentions(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

// A first visit colours cell (0, 0) and leaves; the second resumes and colours (1, 0).
struct SecondVisit {
    ScreenRig rig;
    std::vector<std::uint8_t> oldProgress, oldThumbnail;

    // The bytes are read between the two visits, so they describe the files with only cell (0, 0)
    // coloured. The constructor ends with the second visit still open and cell (1, 0) not yet
    // saved.
    SecondVisit() {
        rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
        rig.open();
        rig.tap(0, 0);
        rig.clickNamed("back");
        oldProgress = Files::readAllBytes(rig.data("List/2/5c.png"));
        oldThumbnail = Files::readAllBytes(rig.data("List/2/5.png"));
        rig.open();
        rig.headless.seconds(0.4f); // the resume question has sprung open
        rig.clickNamed("yes");
        rig.headless.seconds(0.3f);
        rig.tap(1, 0);
    }
};

TEST(Leaving, ResumingAndLeavingAtOnceRewritesTheSameFiles) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    rig.open();
    rig.tap(0, 0);
    rig.clickNamed("back");
    const auto progress = Files::readAllBytes(rig.data("List/2/5c.png"));
    const auto thumbnail = Files::readAllBytes(rig.data("List/2/5.png"));
    // With the thumbnail gone, the last check can pass only if the second leave writes it anew.
    fs::remove(rig.data("List/2/5.png"));
    rig.open();
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.clickNamed("yes"));
    rig.headless.seconds(0.3f); // the question has closed
    ASSERT_TRUE(rig.clickNamed("back"));
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_EQ(Files::readAllBytes(rig.data("List/2/5c.png")), progress);
    EXPECT_EQ(Files::readAllBytes(rig.data("List/2/5.png")), thumbnail);
}

TEST(LeavingFails, OnAFullDiskThePlayerStaysAndTheOldFilesSurvive) {
    SecondVisit visit;
    ScreenRig& rig = visit.rig;
    // One cell comes from the saved progress and one from this visit's tap.
    ASSERT_EQ(rig.gm->totalColorPixels, 2);
    const SpriteRef shown = GlobalValues::spritesDictionary.at(2).at(5);
    {
        LogLines log;
        // Even the signature and header chunk of a PNG take more than 16 bytes, so no picture
        // fits. The inner scope lifts the limit before home tries again.
        FileSizeLimit full(16);
        ASSERT_TRUE(rig.clickNamed("back"));
        EXPECT_TRUE(log.mentions("staying on the picture"));
    }
    EXPECT_EQ(rig.engine.sceneName(), "Main");
    EXPECT_EQ(Files::readAllBytes(rig.data("List/2/5c.png")), visit.oldProgress);
    EXPECT_EQ(Files::readAllBytes(rig.data("List/2/5.png")), visit.oldThumbnail);
    EXPECT_EQ(GlobalValues::spritesDictionary.at(2).at(5), shown);

    ASSERT_TRUE(rig.clickNamed("home")); // room again: the next try saves
    EXPECT_EQ(rig.engine.sceneName(), "Home");
    EXPECT_EQ(decoded(Files::readAllBytes(rig.data("List/2/5c.png"))).getPixel(1, 0), kRed);
}

TEST(LeavingFails, AFileWhereThePictureFolderShouldBeKeepsThePlayerOnThePicture) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    Files::createDirectory(rig.data("List"));
    // A plain file with the folder's name makes creating the folder fail whatever rights the test
    // runs with.
    Files::writeText(rig.data("List/2"), "in the way");
    rig.open();
    rig.tap(0, 0);
    LogLines log;
    ASSERT_TRUE(rig.clickNamed("back"));
    EXPECT_EQ(rig.engine.sceneName(), "Main");
    EXPECT_TRUE(log.mentions("staying on the picture"));
    // No thumbnail enters the shared state when nothing reached the disk.
    EXPECT_EQ(GlobalValues::spritesDictionary.at(2).count(5), 0u);

    fs::remove(rig.data("List/2"));
    ASSERT_TRUE(rig.clickNamed("back"));
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_TRUE(fs::exists(rig.data("List/2/5.png")));
}

TEST(LeavingFails, AThumbnailThatCannotBeWrittenIsNotShownInTheGallery) {
    ScreenRig rig;
    rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
    // The inner folder keeps "5.png" from being empty, so a plain remove cannot clear it out of
    // the way either.
    fs::create_directories(rig.data("List/2/5.png/blocked")); // the name is taken by a folder
    rig.open();
    rig.tap(0, 0);
    ASSERT_TRUE(rig.clickNamed("back"));
    EXPECT_EQ(rig.engine.sceneName(), "Main");
    EXPECT_TRUE(fs::exists(rig.data("List/2/5c.png"))); // written before the failure, it stays
    EXPECT_EQ(GlobalValues::spritesDictionary.at(2).count(5), 0u);
}

} // namespace
} // namespace tessera::testing
