// Scripts on the colouring screen with a fixture picture: tap, hold-to-paint, pan, the
// dump after them, and a bad line. Each case runs twice: in-process on a headless engine,
// and through the real `tessera --headless --script` binary (skipped when not built).
// Every run starts a fresh game with its own data folder.
#include "app/launch.h"
#include "app/script_runner.h"
#include "base/png_codec.h"
#include "fixture_picture.h"
#include "scenes/scenes.h"
#include "support/headless.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace tessera {
namespace {

namespace fs = std::filesystem;
using test::JsonValue;
using test::Placement;

// Feeds short scripts to the game and checks the JSON dump each one leaves. SetUp runs a first
// script to measure where the picture lies, and the tests turn cell coordinates into screen points
// through that placement. runAndDump() puts the tutorial closing before a script and a dump after
// it, run() writes the result to the temp folder, and the mode then picks the runner. No state
// passes from one run to the next, so a test that needs a zoomed view has to repeat the zoom in
// its own script.
enum class Mode { InProcess, Binary };

// GoogleTest finds this by argument-dependent lookup and prints the word in failure messages
// instead of the raw value.
void PrintTo(Mode mode, std::ostream* os) { *os << (mode == Mode::Binary ? "binary" : "in-process"); }

// Opened as binary because PNG shots are read through it as well as text. A file that cannot be
// opened gives an empty string, so a missing file shows up later, in the parse or the check.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, since an ofstream does not. The unnamed stream closes at the
// end of its statement, so the bytes are on disk before the game looks for them.
void writePng(const fs::path& path, const Texture& texture) {
    fs::create_directories(path.parent_path());
    const auto bytes = texture.encodeToPNG();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Single quotes keep the shell from splitting the path at spaces or expanding a dollar sign in it.
std::string shellQuoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A fresh game opens the tutorial over the picture first; its button takes a click once
// the panel has grown to its place.
const std::string kCloseTutorial = "seconds 1\nclick closeTutorialPanel\nseconds 1\n";

// An exitCode of -1 means there is no script result: the picture could not be prepared in-process,
// or the command did not end with a normal exit. In the first case err holds the preparation
// error, otherwise what was written to stderr.
struct RunResult {
    int exitCode;
    std::string err;
};

class PictureScript : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        if (GetParam() == Mode::Binary) {
#ifdef TESSERA_BINARY
            // Has to come before the measuring run below, because the binary reads its pictures
            // from this folder. The in-process runner writes its own copies for each run instead.
            makeAssets();
#else
            // Returns from SetUp, and GoogleTest then leaves out the test body, so no test sees an
            // unset placement_.
            GTEST_SKIP() << "the tessera executable is not built";
#endif
        }
        // Measured by a real run in the same mode as the test, so the points used later come from
        // the layout that mode produces.
        placement_ = Placement::fromDump(runAndDump("frames 2\n", "start.json"));
    }

    std::string dumpPath(const std::string& name) const { return folder_.file(name); }

    // The unnamed stream closes before either runner opens the file. The same file name serves
    // each run, so a later script replaces the earlier one; error messages can rely on the name
    // test.script.
    RunResult run(const std::string& script) {
        const std::string file = folder_.file("test.script");
        std::ofstream(file) << script;
        return GetParam() == Mode::Binary ? runBinary(file) : runInProcess(file);
    }

    // Closes the tutorial, runs the script, then dumps the scene as it ends.
    JsonValue runAndDump(const std::string& script, const std::string& name) {
        const RunResult result = run(kCloseTutorial + script + "dump " + dumpPath(name) + "\n");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return one. After a failed run the parse below still goes ahead on whatever the dump
        // file holds.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return test::parseJson(readFile(dumpPath(name)));
    }

    // Placement at the start-up zoom. Points taken from it no longer match the cells once a script
    // has zoomed or panned.
    Placement placement_;
    test::TempFolder folder_;

private:
    // What main() does for `--open builtin 0 0`, on a headless engine.
    RunResult runInProcess(const std::string& file) {
        // Local to the call, so the engine goes away on return and the next run gets a new one.
        // The pictures are written before the open step that needs them.
        Headless game;
        game.writeAssetPng("List/0/Grey/0", *test::fixtureTexture(true));
        game.writeAssetPng("List/0/Color/0", *test::fixtureTexture(false));
        registerScenes(game.engine());
        LaunchOptions options;
        options.open = LaunchOptions::Open::Builtin;
        std::string error;
        // Comes before firstScene() and the script. A failure returns at once with -1, so it
        // cannot be mistaken for one of the runner's own exit codes.
        if (!prepareOpenPicture(options, game.engine(), error)) return {-1, error};
        game.engine().loadScene(firstScene(options, game.engine()));
        // The shot callback does nothing but is not null: with a null callback the runner refuses
        // a script that contains a shot.
        ScriptHost host{game.engine(), [](const std::string&) {}};
        ::testing::internal::CaptureStderr();
        // Stderr is captured around this call alone, so err holds the script's messages and not
        // those from loading the scene.
        const int code = runScript(file, host);
        return {code, ::testing::internal::GetCapturedStderr()};
    }

    // The fixture picture as picture 0 of category 0; everything else from the real assets.
    void makeAssets() {
        const fs::path assets = folder_.path() / "assets";
        fs::create_directories(assets);
        const char* real = std::getenv("TESSERA_ASSETS");
        // Links each top-level entry except List. List has to be a real folder here, because
        // through a link the two writes below would land in the real assets. With the variable
        // unset or not naming a folder, only the fixture pictures are present.
        if (real && fs::is_directory(real))
            for (const auto& entry : fs::directory_iterator(real))
                if (entry.path().filename() != "List") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        writePng(assets / "List/0/Grey/0.png", *test::fixtureTexture(true));
        writePng(assets / "List/0/Color/0.png", *test::fixtureTexture(false));
    }

    RunResult runBinary(const std::string& file) {
#ifdef TESSERA_BINARY
        // A new folder for each run keeps saved progress from one script out of the next. SetUp's
        // measuring run takes data-0, so a test's first own run takes data-1.
        const fs::path data = folder_.path() / ("data-" + std::to_string(runs_++));
        const fs::path err = folder_.path() / "stderr.txt";
        // The cd makes relative names in a script, such as a shot's frame.png, resolve inside the
        // temp folder. Stderr goes to one file that each run overwrites, so it must be read before
        // the next run.
        const std::string command = "cd " + shellQuoted(folder_.path()) + " && " + shellQuoted(TESSERA_BINARY) +
                                    " --headless --script " + shellQuoted(file) +
                                    " --size 1080x1920 --open builtin 0 0 --data-dir " + shellQuoted(data) +
                                    " --assets " + shellQuoted(folder_.path() / "assets") + " > /dev/null 2> " +
                                    shellQuoted(err);
        // std::system() returns a wait status and not the exit code: an exit with 2 usually
        // arrives as 512, and WEXITSTATUS turns it back into 2. That macro has a meaning only when
        // WIFEXITED holds.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(err)};
#else
        return {-1, file};
#endif
    }

    // Counts binary runs within one test; GoogleTest builds a new fixture for each test, so it
    // starts again at 0.
    int runs_ = 0;
};

TEST_P(PictureScript, OpensThePictureAnalysed) {
    const JsonValue d = runAndDump("frames 2\n", "d.json");
    EXPECT_EQ(d["scene"].string(), "Main");
    EXPECT_EQ(d["screen"].numbers(), (std::vector<double>{1080, 1920}));
    EXPECT_EQ(d["textureSize"].numbers(), (std::vector<double>{6, 4}));
    // The 6 by 4 picture has 24 cells, 4 of them blank, which leaves 20 to colour: 9 + 9 + 2 in
    // the counts below.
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
    // The adjacent literals join into one string, so the list holds a single label. Its lines run
    // from row 0 down, and a digit is an index into the palette: the last line is row 3, blank
    // except for two cells of colour 2.
    EXPECT_EQ(d["labels"].strings(), (std::vector<std::string>{
        "  0    0    0    1    1    1  \n"
        "  0    0    0    1    1    1  \n"
        "  1    1    1    0    0    0  \n"
        "              2    2              \n"}));
}

TEST_P(PictureScript, TapColoursTheCellUnderIt) {
    const Placement& p = placement_;
    // Each press is released on the next frame, too soon to become a hold, so all three count as
    // taps. Only (1, 0) is of colour 0, the one selected at the start, so one cell is coloured and
    // red goes from 9 to 8.
    const JsonValue d = runAndDump("press " + p.at(1, 0) + "\nrelease\n"
                                   "press " + p.at(4, 0) + "\nrelease\n"   // blue: not the selected colour
                                   "press " + p.at(0, 3) + "\nrelease\n"   // blank
                                   "frames 1\n", "d.json");
    EXPECT_EQ(d["totalColorPixels"].number(), 1);
    EXPECT_EQ(d["remaining"].numbers(), (std::vector<double>{8, 9, 2}));
    EXPECT_EQ(d["mouseGesture"].number(), 0);
}

TEST_P(PictureScript, HoldStillThenDragColoursEveryMatchingCellCrossed) {
    const Placement& p = placement_;
    // The 0.4 seconds are 24 frames without movement, which turns the press into hold-to-paint.
    // Moving sooner would pan the picture, as EarlyDragPansAndColoursNothing shows.
    std::string script = "press " + p.at(0, 0) + "\nseconds 0.4\n";
    for (int x = 1; x < test::kFixtureWidth; ++x) script += "move " + p.at(float(x), 0) + "\n"; // red, red, blue x3
    script += "move " + p.at(5, 2) + "\nmove " + p.at(4, 2) + "\n";                            // red, red
    // This dump has to come before the release, because the gesture is back at 0 once the pointer
    // is up.
    script += "dump " + dumpPath("held.json") + "\nrelease\nframes 1\n";
    const JsonValue d = runAndDump(script, "d.json");
    const JsonValue held = test::parseJson(readFile(dumpPath("held.json")));
    EXPECT_EQ(held["mouseGesture"].number(), 2);
    EXPECT_EQ(d["mouseGesture"].number(), 0);
    // The cells are (0,0), (1,0), (2,0), (5,2) and (4,2), so red drops from 9 to 4. The blue cells
    // on the way, (5,1) among them, stay uncoloured and do not end the stroke.
    EXPECT_EQ(d["totalColorPixels"].number(), 5);
    EXPECT_EQ(d["remaining"].numbers(), (std::vector<double>{4, 9, 2}));
}

// At the start-up size the picture may not move at all, so the view is zoomed in first,
// over the picture's middle so that it has room to move every way.
TEST_P(PictureScript, EarlyDragPansAndColoursNothing) {
    std::ostringstream zoom;
    // The wheel amount grows with the start-up view size, so the zoom does not depend on one
    // layout. For a view size of 12 it is 4 * 15 / 4 = 15, plus one, so 16.
    zoom << "move " << placement_.at(test::kFixtureWidth / 2.0f, 2) << "\nwheel " << std::ceil((placement_.viewSize - 8) * 15 / 4) + 1 << "\nframes 1\n";
    // This run only measures the zoomed placement. The drag happens in a later run that repeats
    // the same zoom lines, and so meets the same view.
    const JsonValue zoomed = runAndDump(zoom.str(), "zoomed.json");
    ASSERT_EQ(zoomed["mouseGesture"].number(), 0);
    const Placement p = Placement::fromDump(zoomed);
    // A smaller view size means zoomed in. Without this check a wheel that did nothing would
    // surface as a confusing pan failure further down.
    ASSERT_LT(p.viewSize, placement_.viewSize);

    // A red cell, the selected colour, so painting or tapping here would raise the coloured count
    // and the zero below proves something.
    const Vec2 from = p.point(1, 0);
    std::ostringstream script;
    // The press and five still frames last about 0.1 seconds, well short of the 0.4 that the hold
    // test uses.
    script << zoom.str() << "press " << from.x << ' ' << from.y << "\nframes 5\n";
    // Ten steps end 40 to the right and 30 up. Script y grows downward, so subtracting goes up,
    // while picturePosition grows upward; both of its coordinates must therefore increase.
    for (int i = 1; i <= 10; ++i) script << "move " << from.x + 4 * i << ' ' << from.y - 3 * i << "\n";
    script << "release\nframes 1\n";
    const JsonValue d = runAndDump(script.str(), "d.json");
    EXPECT_EQ(d["totalColorPixels"].number(), 0);
    EXPECT_EQ(d["remaining"].numbers(), (std::vector<double>{9, 9, 2}));
    const auto moved = d["picturePosition"].numbers();
    EXPECT_GT(moved[0], p.picX);
    EXPECT_GT(moved[1], p.picY);
    EXPECT_EQ(d["mouseGesture"].number(), 0);
}

// Only the front end draws; its shot lands relative to the folder the game runs in.
TEST_P(PictureScript, ShotWritesTheFrameAsPng) {
    if (GetParam() == Mode::InProcess) GTEST_SKIP() << "in-process runs draw nothing";
    runAndDump("shot frame.png\n", "d.json");
    const std::string bytes = readFile(folder_.path() / "frame.png");
    const auto image = decodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(image);
    // The size is the one passed as --size in runBinary(), so the two must change together.
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
}

// The game's own share sheet is the binary's: its actions are clicks and the dump says
// what it shows and reported.
TEST_P(PictureScript, TheShareSheetOpensReportsAndClosesByItsNames) {
    if (GetParam() == Mode::InProcess) GTEST_SKIP() << "in-process runs share through the recording sheet";
    const JsonValue none = runAndDump("frames 1\n", "none.json");
    EXPECT_FALSE(none["shareOpen"].boolean());
    EXPECT_EQ(none["lastShareResult"].string(), "");
    // Each of the later runs starts with these lines again, since an open sheet does not outlast
    // its run.
    const std::string open = "click share\nseconds 0.5\n";
    const JsonValue shown = runAndDump(open, "open.json");
    EXPECT_TRUE(shown["shareOpen"].boolean());
    EXPECT_TRUE(shown["shareText"].string().starts_with("Explore and release your Inner artist as did I\n"));
    // Copying before closing is what makes the result "shared"; the run after this one closes the
    // same way without copying and gets "notShared".
    const JsonValue copied = runAndDump(open + "click copyTextAndLink\nclick closeShareSheet\nseconds 0.5\n", "copied.json");
    EXPECT_FALSE(copied["shareOpen"].boolean());
    EXPECT_EQ(copied["lastShareResult"].string(), "shared");
    const JsonValue closed = runAndDump(open + "click closeShareSheet\nseconds 0.5\n", "closed.json");
    EXPECT_EQ(closed["lastShareResult"].string(), "notShared");
}

TEST_P(PictureScript, BadLineExitsWithTwoAndItsLineBeforeAnythingRuns) {
    const std::string early = dumpPath("early.json");
    const RunResult result = run("frames 2\ndump " + early + "\n\n# a typo on line 5\npres 10 10\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("test.script:5: unknown command 'pres'"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(early));
}

// Test name suffixes may hold only letters, digits and underscores, so the "in-process" from
// PrintTo() cannot be used here.
INSTANTIATE_TEST_SUITE_P(Modes, PictureScript, ::testing::Values(Mode::InProcess, Mode::Binary),
                         [](const auto& info) { return info.param == Mode::Binary ? "Binary" : "InProcess"; });

} // namespace
} // namespace tessera
