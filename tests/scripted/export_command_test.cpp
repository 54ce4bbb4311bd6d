// `tessera --export-timelapse C M FILE` and `tessera --print-sheet C M FILE`: the file
// written from the saved progress with no window, and a clear failure for a picture that
// does not exist. Through the real binary, so the option path is what a player's script uses.
#include "colouring/colouring_order.h"
#include "export/timelapse.h"
#include "fixture_picture.h"
#include "temp_folder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace tessera {
namespace {

namespace fs = std::filesystem;

// The folders are made first, since an ofstream does not create them.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Gives an empty string when the command cannot be started. Lines longer than the buffer arrive in
// pieces and are joined again.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

// Each test gets its own temporary folder with one picture and its saved progress, then runs the
// executable as a separate process. The two sides meet just in files and the exit status.
class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TESSERA_BINARY
        // Skipping in SetUp also keeps the test body from running.
        GTEST_SKIP() << "the tessera executable is not built";
#endif
        writeBytes(folder_.path() / "assets/List/0/Grey/0.png", test::fixtureTexture(true)->encodeToPNG());
        writeBytes(folder_.path() / "assets/List/0/Color/0.png", test::fixtureTexture(false)->encodeToPNG());
        // Red is coloured (its 9 cells), nothing else.
        const TextureRef colour = test::fixtureTexture(false);
        // Cells not coloured yet stay fully transparent in the saved progress.
        TextureRef progress = makeTexture(test::kFixtureWidth, test::kFixtureHeight);
        progress->fill(Colour::clear());
        ColouringOrder order;
        for (int y = 0; y < test::kFixtureHeight; ++y)
            for (int x = 0; x < test::kFixtureWidth; ++x)
                if (colour->getPixel(x, y) == Colour{1, 0, 0, 1}) {
                    progress->setPixel(x, y, colour->getPixel(x, y));
                    // Each cell goes to the front, so the one visited last stands first. A cell's
                    // index is x + y * 6 with y from the bottom, which gives 17, 16, 15, 8, 7, 6,
                    // 2, 1, 0.
                    order.cells.insert(order.cells.begin(), x + y * test::kFixtureWidth);
                }
        writeBytes(folder_.path() / "data/List/0/0c.png", progress->encodeToPNG());
        order.write((folder_.path() / "data/List/0/0.order").string(), test::kFixtureWidth, test::kFixtureHeight);
    }

    // Paths stand in single quotes, while the picture stays bare so that the shell splits "0 0"
    // into two arguments.
    int run(const std::string& option, const std::string& picture, const std::string& file) {
#ifdef TESSERA_BINARY
        const std::string command = std::string("'") + TESSERA_BINARY + "' " + option + " " + picture + " '" +
                                    folder_.file(file) + "' --assets '" + folder_.file("assets") + "' --data-dir '" +
                                    folder_.file("data") + "' > /dev/null 2>&1";
        // system returns a wait status and not the exit code. A process ended by a signal gives
        // -1, which equals none of the codes the tests expect.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
        return -1;
#endif
    }

    test::TempFolder folder_;
};

TEST_F(ExportCommand, WritesTheTimelapseOfTheSavedColouring) {
    ASSERT_EQ(run("--export-timelapse", "0 0", "t.gif"), 0);
    int error = 0;
    GifFileType* gif = DGifOpenFileName(folder_.file("t.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    // ImageCount is filled in as the records are read, so the whole file must be slurped before it
    // is compared.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    // The plan is worked out from the same 9 red cells that SetUp saved. The file holds one frame
    // more than the plan's drawing frames, and each cell is block pixels wide and high.
    const TimelapsePlan plan = planTimelapse(test::kFixtureWidth, test::kFixtureHeight, 9);
    EXPECT_EQ(gif->ImageCount, plan.drawingFrames + 1);
    EXPECT_EQ(gif->SWidth, test::kFixtureWidth * plan.block);
    EXPECT_EQ(gif->SHeight, test::kFixtureHeight * plan.block);
    DGifCloseFile(gif, &error);
}

TEST_F(ExportCommand, WritesTheSheetAsOnePagePdf) {
    ASSERT_EQ(run("--print-sheet", "0 0", "s.pdf"), 0);
    // Standard error is joined in so that a missing or failing pdfinfo shows up in the failure
    // message.
    const std::string info = output("pdfinfo '" + folder_.file("s.pdf") + "' 2>&1");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
}

TEST_F(ExportCommand, APictureThatDoesNotExistFailsAndWritesNothing) {
    // List 0 holds picture 0 alone and there is no list 7, so these cover a number out of range
    // and a missing list.
    for (const auto& [option, picture] : {std::pair{"--print-sheet", "0 99"}, std::pair{"--export-timelapse", "7 0"},
                                          std::pair{"--export-timelapse", "0 1"}}) {
        // The code must be exactly 1, so a crash, which reads as -1, does not pass for a clean
        // refusal.
        EXPECT_EQ(run(option, picture, "x.out"), 1) << option << " " << picture;
        EXPECT_FALSE(fs::exists(folder_.file("x.out")));
    }
}

} // namespace
} // namespace tessera
