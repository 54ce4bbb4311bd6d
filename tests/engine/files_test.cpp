/*
 * Drives the Files helpers and defaultDataDir against the real file system and environment. Each
 * file test works in its own TempFolder and compares what a call returned with what is on disk
 * afterwards. Where failure is expected, a LogCapture is made after the setup, so its line count
 * covers just the calls under test. Two guard classes change process-wide state, the file size
 * limit and environment variables, and put it back in their destructors, so the order of scopes
 * matters.
 */
#include "engine/files.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/resource.h>

namespace tessera {
namespace {

using testing::bytesOf;
using testing::LogCapture;
using testing::TempFolder;

// Names come back sorted because directory_iterator promises no order. Dot files are included, so
// a leftover temporary shows up in a comparison.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, WriteReplacesTheFileAndLeavesNothingElse) {
    TempFolder dir;
    const std::string path = dir / "7c.png";
    ASSERT_TRUE(Files::writeText(path, "first version, longer"));
    // The second text is shorter than the first, so an overwrite that did not truncate would leave
    // the old tail behind.
    ASSERT_TRUE(Files::writeText(path, "second"));
    EXPECT_EQ(Files::readAllBytes(path), bytesOf("second"));
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"7c.png"});
}

TEST(Files, EmptyWriteMakesAnEmptyFile) {
    TempFolder dir;
    ASSERT_TRUE(Files::writeAllBytes(dir / "empty.png", {}));
    EXPECT_TRUE(Files::exists(dir / "empty.png"));
    EXPECT_TRUE(Files::readAllBytes(dir / "empty.png").empty());
}

TEST(Files, MissingFilesReadEmptyWithoutLogging) {
    TempFolder dir;
    LogCapture log;
    EXPECT_TRUE(Files::readAllBytes(dir / "missing.png").empty());
    EXPECT_TRUE(Files::readAllBytes(dir.path()).empty()); // a folder is no file
    EXPECT_FALSE(Files::exists(dir.path()));
    EXPECT_TRUE(log.lines.empty());
}

// A write whose folder cannot take the temporary file fails cleanly.
TEST(Files, WriteUnderAFileFailsWithOneLogLine) {
    TempFolder dir;
    ASSERT_TRUE(Files::writeText(dir / "List", "not a folder"));
    LogCapture log;
    EXPECT_FALSE(Files::writeText(dir / "List/3.png", "picture"));
    // One failed write gives exactly one line, however many steps inside it could have complained.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Files::readAllBytes(dir / "List"), bytesOf("not a folder"));
}

// Limits the size of files this process may write for the life of the object; the
// write beyond it fails as a full disk would, even for root.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process. Ignored, the oversized write returns an error instead.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes. Lowering the hard limit too would stop an unprivileged
        // process from raising it again in the destructor.
        rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(Files, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    TempFolder dir;
    const std::string path = dir / "0.png";
    ASSERT_TRUE(Files::writeText(path, "the old picture"));
    LogCapture log;
    {
        // The data is 65536 bytes against a limit of 1024, so the write breaks off partway. The
        // inner block lifts the limit again before the results are examined.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(Files::writeAllBytes(path, std::vector<std::uint8_t>(64 * 1024, 7)));
    }
    EXPECT_EQ(Files::readAllBytes(path), bytesOf("the old picture"));
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"0.png"});
    EXPECT_EQ(log.lines.size(), 1u);
}

// A kill between the temporary write and the rename leaves ".0.png.HUCKvz" behind for good.
TEST(Files, StaleTemporariesGoAndNothingElseDoes) {
    TempFolder dir;
    Files::createDirectory(dir / "List/3");
    // A stale name has a leading dot, the target's name, another dot and six letters or digits.
    // Two lie in a subfolder and one at the top, so the count of 3 also proves that the search
    // descends.
    const std::vector<std::string> stale{"List/3/.0.png.HUCKvz", "List/3/.0c.png.a1B2c3", ".preferences.txt.Zz9xQ0"};
    // Near misses: a plain picture, a dot file without a suffix, a suffix of five characters, a
    // name without the leading dot, and a suffix holding a hyphen.
    const std::vector<std::string> kept{"List/3/0.png", "List/3/.hidden", "List/3/.0.png.HUCKv",
                                        "List/3/0.png.HUCKvz", ".preferences.txt.Zz9-Q0", "preferences.txt"};
    for (const auto& name : stale) ASSERT_TRUE(Files::writeText(dir / name, "half a file"));
    for (const auto& name : kept) ASSERT_TRUE(Files::writeText(dir / name, "keep"));
    LogCapture log;
    EXPECT_EQ(Files::removeStaleTemporaries(dir.path()), 3);
    for (const auto& name : stale) EXPECT_FALSE(Files::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(Files::exists(dir / name)) << name;
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Files::removeStaleTemporaries(dir / "missing"), 0);
}

TEST(Files, ListsOnlyPngFiles) {
    TempFolder dir;
    // The extension must come last and match in case, so "3.png.bak" and "4.PNG" are left out.
    for (const char* name : {"0.png", "12.png", "notes.txt", "3.png.bak", "4.PNG"}) Files::writeText(dir / name, "x");
    Files::createDirectory(dir / "5.png"); // a folder, not a picture
    auto names = Files::listPng(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"0.png", "12.png"}));
    EXPECT_TRUE(Files::listPng(dir / "missing").empty());
}

TEST(Files, CreatesFoldersWithTheirParents) {
    TempFolder dir;
    EXPECT_TRUE(Files::createDirectory(dir / "Camera/Greyscale"));
    EXPECT_TRUE(Files::directoryExists(dir / "Camera/Greyscale"));
    EXPECT_TRUE(Files::createDirectory(dir / "Camera/Greyscale")); // already there
    Files::writeText(dir / "file", "x");
    LogCapture log;
    EXPECT_FALSE(Files::createDirectory(dir / "file/sub"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Files, DeleteReportsWhetherTheFileIsGone) {
    TempFolder dir;
    Files::writeText(dir / "7.png", "x");
    EXPECT_TRUE(Files::deleteFile(dir / "7.png"));
    EXPECT_FALSE(Files::exists(dir / "7.png"));
    EXPECT_TRUE(Files::deleteFile(dir / "7.png")); // nothing to delete
}

// --- where the data folder is

class ScopedEnv {
public:
    // A null value unsets the variable, while "" sets it to empty. The old value is copied because
    // setenv may invalidate the pointer getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty optional means the variable was not set, which differs from being set to "".
    std::optional<std::string> old_;
};

struct DataDirCase {
    const char* own;
    const char* xdg;
    const char* home;
    const char* expected;
};

class DefaultDataDir : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DefaultDataDir, PrefersOwnVariableThenXdgThenHome) {
    const auto& c = GetParam();
    ScopedEnv own("TESSERA_DATA_DIR", c.own), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(defaultDataDir(), c.expected);
}

// The own variable is used as it stands, while the other two get a suffix: "/d/xdg" becomes
// "/d/xdg/tessera". The third row shows that an empty variable counts as unset.
INSTANTIATE_TEST_SUITE_P(Environment, DefaultDataDir,
                         ::testing::Values(DataDirCase{"/d/own", "/d/xdg", "/home/p", "/d/own"},
                                           DataDirCase{nullptr, "/d/xdg", "/home/p", "/d/xdg/tessera"},
                                           DataDirCase{"", "", "/home/p", "/home/p/.local/share/tessera"},
                                           DataDirCase{nullptr, nullptr, "/home/p", "/home/p/.local/share/tessera"}));

} // namespace
} // namespace tessera
