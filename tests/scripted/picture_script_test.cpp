// The real `tessera --headless --script` binary on a fixture picture: tap, hold-to-paint,
// pan, the dump after them, and a bad line. Every case gets its own data folder.
#include "engine/png_codec.h"
#include "json_reader.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tessera {
namespace {

namespace fs = std::filesystem;

// The fixture picture, top row first. R red, B blue, G green, . blank. Numbering follows
// the scan from the bottom row: red 0, blue 1, green 2.
const std::vector<std::string> kPicture = {
    "..GG..",
    "BBBRRR",
    "RRRBBB",
    "RRRBBB",
};
constexpr int kWidth = 6, kHeight = 4;

std::array<std::uint8_t, 4> texel(char c) {
    switch (c) {
    case 'R': return {255, 0, 0, 255};
    case 'B': return {0, 0, 255, 255};
    case 'G': return {0, 255, 0, 255};
    default: return {0, 0, 0, 0};
    }
}

void writePng(const fs::path& path, bool grey) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y) {           // bottom row first
        for (char c : kPicture[kHeight - 1 - y]) {
            auto t = texel(c);
            if (grey && t[3]) t = {160, 160, 160, 255};
            pixels.insert(pixels.end(), t.begin(), t.end());
        }
    }
    fs::create_directories(path.parent_path());
    const auto bytes = encodePng(kWidth, kHeight, 4, pixels);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string shellQuoted(const fs::path& path) { return "'" + path.string() + "'"; }

struct RunResult {
    int exitCode;
    std::string err;
};

// Where the view shows the picture, taken from a dump.
struct Placement {
    float screenW, screenH, viewSize;
    float picX, picY;

    // The centre of cell (x, y) in script points (origin top left).
    std::string at(float x, float y) const {
        const float perUnit = screenH / (2 * viewSize);
        const float wx = picX + x - kWidth * 0.5f + 0.5f;
        const float wy = picY + y - kHeight * 0.5f + 0.5f;
        std::ostringstream out;
        out << screenW * 0.5f + wx * perUnit << ' ' << screenH - (screenH * 0.5f + wy * perUnit);
        return out.str();
    }
};

class ScriptedGame : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TESSERA_BINARY
        GTEST_SKIP() << "the tessera executable is not built";
#else
        binary_ = TESSERA_BINARY;
        makeAssets();
        const test::JsonValue start = runAndDump("frames 2\ndump start.json\n", "start.json");
        placement_ = {float(start["screen"][0].number()), float(start["screen"][1].number()),
                      float(start["orthographicSize"].number()), float(start["picturePosition"][0].number()),
                      float(start["picturePosition"][1].number())};
#endif
    }

    // The fixture picture as picture 0 of category 0; everything else from the real assets.
    void makeAssets() {
        const fs::path assets = folder_.path() / "assets";
        fs::create_directories(assets);
        const char* real = std::getenv("TESSERA_ASSETS");
        if (real && fs::is_directory(real))
            for (const auto& entry : fs::directory_iterator(real))
                if (entry.path().filename() != "List") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        writePng(assets / "List/0/Grey/0.png", true);
        writePng(assets / "List/0/Color/0.png", false);
    }

    RunResult run(const std::string& script) {
        const fs::path file = folder_.path() / "test.script";
        std::ofstream(file) << script;
        const fs::path err = folder_.path() / "stderr.txt";
        const std::string command = "cd " + shellQuoted(folder_.path()) + " && " + shellQuoted(binary_) +
                                    " --headless --script test.script --open builtin 0 0 --data-dir " +
                                    shellQuoted(folder_.path() / "data") + " --assets " + shellQuoted(folder_.path() / "assets") +
                                    " > /dev/null 2> " + shellQuoted(err);
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(err)};
    }

    test::JsonValue runAndDump(const std::string& script, const std::string& dumpName) {
        const RunResult result = run(script);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return test::parseJson(readFile(folder_.path() / dumpName));
    }

    test::TempFolder folder_;
    std::string binary_;
    Placement placement_{};
};

TEST_F(ScriptedGame, OpensThePictureAnalysed) {
    const test::JsonValue d = runAndDump("frames 2\ndump d.json\n", "d.json");
    EXPECT_EQ(d["scene"].string(), "Main");
    EXPECT_EQ(d["textureSize"].numbers(), (std::vector<double>{6, 4}));
    EXPECT_EQ(d["totalPixels"].number(), 20);
    EXPECT_EQ(d["totalColorPixels"].number(), 0);
    EXPECT_EQ(d["colorCountList"].numbers(), (std::vector<double>{9, 9, 2}));
    EXPECT_EQ(d["remaining"].numbers(), (std::vector<double>{9, 9, 2}));
    ASSERT_EQ(d["palette"].array().size(), 3u);
    EXPECT_EQ(d["palette"][0].numbers(), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(d["palette"][1].numbers(), (std::vector<double>{0, 0, 1, 1}));
    EXPECT_EQ(d["palette"][2].numbers(), (std::vector<double>{0, 1, 0, 1}));
    EXPECT_EQ(d["currentIndex"].number(), 0);
    EXPECT_FALSE(d["isDone"].boolean());
    EXPECT_FALSE(d["isTextureComplete"].boolean());
    EXPECT_EQ(d["mouseGesture"].number(), 0);
    EXPECT_EQ(d["labels"].strings(), (std::vector<std::string>{
        "  0    0    0    1    1    1  \n"
        "  0    0    0    1    1    1  \n"
        "  1    1    1    0    0    0  \n"
        "              2    2              \n"}));
}

TEST_F(ScriptedGame, TapColoursTheCellUnderIt) {
    const Placement& p = placement_;
    const test::JsonValue d = runAndDump("press " + p.at(1, 0) + "\nrelease\n"
                                         "press " + p.at(4, 0) + "\nrelease\n"   // blue: not the selected colour
                                         "frames 1\ndump d.json\n", "d.json");
    EXPECT_EQ(d["totalColorPixels"].number(), 1);
    EXPECT_EQ(d["remaining"].numbers(), (std::vector<double>{8, 9, 2}));
    EXPECT_EQ(d["mouseGesture"].number(), 0);
}

TEST_F(ScriptedGame, HoldStillThenDragColoursEveryMatchingCellCrossed) {
    const Placement& p = placement_;
    std::string script = "press " + p.at(0, 0) + "\nseconds 0.4\n";
    for (int x = 1; x < kWidth; ++x) script += "move " + p.at(float(x), 0) + "\n";   // red, red, blue, blue, blue
    script += "move " + p.at(5, 2) + "\nmove " + p.at(4, 2) + "\n";                   // red, red
    script += "dump held.json\nrelease\nframes 1\ndump d.json\n";
    const test::JsonValue d = runAndDump(script, "d.json");
    const test::JsonValue held = test::parseJson(readFile(folder_.path() / "held.json"));
    EXPECT_EQ(held["mouseGesture"].number(), 2);
    EXPECT_EQ(d["mouseGesture"].number(), 0);
    EXPECT_EQ(d["totalColorPixels"].number(), 5);
    EXPECT_EQ(d["remaining"].numbers(), (std::vector<double>{4, 9, 2}));
}

// At the start-up size the picture may not move at all, so the view is zoomed in first;
// the press and release after the wheel end that gesture.
TEST_F(ScriptedGame, EarlyDragPansAndColoursNothing) {
    std::ostringstream zoom;
    zoom << "wheel " << std::ceil((placement_.viewSize - 8) * 15 / 4) + 1 << "\nframes 1\n"
         << "press " << placement_.at(2.5f, 1.5f) << "\nrelease\nframes 1\n";
    const test::JsonValue zoomed = runAndDump(zoom.str() + "dump zoomed.json\n", "zoomed.json");
    ASSERT_EQ(zoomed["mouseGesture"].number(), 0);
    const Placement p{placement_.screenW, placement_.screenH, float(zoomed["orthographicSize"].number()),
                      float(zoomed["picturePosition"][0].number()), float(zoomed["picturePosition"][1].number())};
    ASSERT_LT(p.viewSize, placement_.viewSize);

    std::istringstream from(p.at(1, 0));
    float x = 0, y = 0;
    from >> x >> y;
    std::ostringstream script;
    script << zoom.str() << "press " << x << ' ' << y << "\nframes 5\n";
    for (int i = 1; i <= 10; ++i) script << "move " << x + 4 * i << ' ' << y - 3 * i << "\n";
    script << "release\nframes 1\ndump d.json\n";
    const test::JsonValue d = runAndDump(script.str(), "d.json");
    EXPECT_EQ(d["totalColorPixels"].number(), 0);
    EXPECT_EQ(d["remaining"].numbers(), (std::vector<double>{9, 9, 2}));
    const auto moved = d["picturePosition"].numbers();
    EXPECT_GT(moved[0], p.picX);
    EXPECT_GT(moved[1], p.picY);
    EXPECT_EQ(d["mouseGesture"].number(), 0);
}

TEST_F(ScriptedGame, BadLineExitsWithTwoAndItsLineBeforeAnythingRuns) {
    const RunResult result = run("frames 2\ndump early.json\n\n# a typo on line 5\npres 10 10\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("test.script:5:"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("unknown command 'pres'"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(folder_.path() / "early.json"));
}

} // namespace
} // namespace tessera
