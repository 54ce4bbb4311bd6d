// Running scripts in-process on a small scene: what each command feeds the engine frame by
// frame, clicks by name, shots, dumps, quitting and the failures.
#include "app/script_runner.h"
#include "json_reader.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tessera {
namespace {

// Runs scripts on a real engine whose one scene holds a recorder and three buttons. The recorder
// adds one entry per frame, so the size of frames_ tells how many frames a script took and an
// index picks the frame of a command. Most tests go through run(), which parses first and then
// hands the commands to the runner; the file tests call runScript(), which does both. Errors are
// checked through captured stderr and the return code.
struct FrameInput {
    bool held;
    Vec3 pointer;
    int touches;
    Vec3 firstTouch;
    float wheel;
    bool back;
};

// Writes down the input of every frame.
class InputRecorder : public Behaviour {
public:
    // Keeps a reference, so the vector has to outlive the frames the engine runs.
    explicit InputRecorder(std::vector<FrameInput>& frames) : frames_(frames) {}
    void update(float) override {
        const Input& in = engine().input();
        // Touch 0 is read only when there is one; a frame without touches records a zero position.
        const Vec3 firstTouch = in.touchCount() ? in.getTouch(0).position : Vec3{};
        frames_.push_back({in.getMouseButton(), in.mousePosition(), in.touchCount(), firstTouch, in.mouseScrollDelta(), in.backKeyDown()});
    }

private:
    std::vector<FrameInput>& frames_;
};

// The anchor is a fraction of the parent, with y counted from the bottom. The listener holds a
// reference to the counter, which must live as long as the button can be clicked.
GameObject* addButton(GameObject& parent, const std::string& name, Vec2 anchor, int& clicks) {
    GameObject* button = parent.addChild(name);
    button->rect = RectLayout::fixed({200, 100}, anchor);
    button->image = Image{};
    button->button = Button{};
    button->button->addListener([&clicks] { ++clicks; });
    return button;
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() : engine_(EngineConfig{folder_.file("data"), folder_.file("assets"), 1080, 1920}) {
        engine_.registerScene("Probe", [this](Engine& e) {
            e.createObject("Recorder")->addBehaviour<InputRecorder>(frames_);
            GameObject* canvas = e.createObject("Canvas");
            canvas->canvas = CanvasRoot{};
            canvas->rect = RectLayout::stretch();
            // Added before the shown button of the same name, so a search that ignored the active
            // state would find this one first.
            addButton(*canvas, "Play", {0.5f, 0.5f}, hiddenClicks_)->setActive(false);
            addButton(*canvas, "Play", {0.25f, 0.75f}, clicks_);
            // Gets a second listener beside the counter, so one click both counts and asks the
            // engine to quit.
            addButton(*canvas, "Quit Game", {0.5f, 0.1f}, quitClicks_)->button->addListener([&e] { e.quit(); });
        });
        // Building the scene uses frames_ and the counters, which are declared after engine_. By
        // the constructor's body they are all initialised; in the initialiser list they would not
        // be.
        engine_.loadScene("Probe");
    }

    // For scripts that must parse; a bad one is reported as a test failure. The given name is what
    // error messages carry in front of the line number.
    int run(const std::string& script) {
        const ParsedScript parsed = parseScript(script);
        EXPECT_FALSE(parsed.error) << parsed.error->message;
        return runCommands(parsed.commands, host_, "probe.script");
    }

    // Declared before engine_, because members are initialised in declaration order and the
    // engine's configuration takes its paths from here.
    test::TempFolder folder_;
    Engine engine_;
    std::vector<std::string> shots_;
    // Collects the paths in place of drawing, which also tells the runner that shots are possible.
    ScriptHost host_{engine_, [this](const std::string& path) { shots_.push_back(path); }};
    std::vector<FrameInput> frames_;
    int clicks_ = 0, hiddenClicks_ = 0, quitClicks_ = 0;
};

TEST_F(ScriptRunnerTest, EachInputCommandIsOneFrameAndThePointerStaysHeld) {
    ASSERT_EQ(run("press 100 1900\nframes 2\nmove 300 20\nrelease\nframes 1"), kScriptOk);
    // press, two frames, move, release and one frame make 1 + 2 + 1 + 1 + 1 = 6. The release frame
    // itself, index 4, already reads as not held.
    ASSERT_EQ(frames_.size(), 6u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(frames_[i].held) << i;
    EXPECT_FALSE(frames_[4].held);
    EXPECT_FALSE(frames_[5].held);
    // Script points have the origin at the top left; the game sees y upward.
    EXPECT_EQ(frames_[0].pointer.xy(), (Vec2{100, 20}));
    // The move to y 20 arrives as 1920 - 20 = 1900.
    EXPECT_EQ(frames_[3].pointer.xy(), (Vec2{300, 1900}));
}

TEST_F(ScriptRunnerTest, WheelAndBackLastOneFrame) {
    ASSERT_EQ(run("wheel 1.5\nframes 1\nback\nframes 1"), kScriptOk);
    // Index 0 is the wheel, 1 a plain frame, 2 the back key and 3 a plain frame again, so neither
    // input leaks into the frame after it.
    ASSERT_EQ(frames_.size(), 4u);
    EXPECT_EQ(frames_[0].wheel, 1.5f);
    EXPECT_EQ(frames_[1].wheel, 0.0f);
    EXPECT_FALSE(frames_[1].back);
    EXPECT_TRUE(frames_[2].back);
    EXPECT_FALSE(frames_[3].back);
}

TEST_F(ScriptRunnerTest, TouchesStayDownUntilLiftAndTheFirstFingerIsThePointer) {
    ASSERT_EQ(run("touches 100 100 300 300\nframes 2\ntouches 90 90 320 320\nmove 80 70\nlift\nframes 1"), kScriptOk);
    // Index 0 is the first touches, 1 and 2 the plain frames, 3 the second touches, 4 the move, 5
    // the lift and 6 the last frame.
    ASSERT_EQ(frames_.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frames_[i].touches, 2) << i;
        EXPECT_TRUE(frames_[i].held) << i;
    }
    EXPECT_EQ(frames_[3].pointer.xy(), (Vec2{90, 1920 - 90}));
    EXPECT_EQ(frames_[4].pointer.xy(), (Vec2{80, 1920 - 70}));
    // A move while touching carries the first finger along with the pointer, and the count stays
    // at 2.
    EXPECT_EQ(frames_[4].firstTouch.xy(), (Vec2{80, 1920 - 70}));
    EXPECT_EQ(frames_[5].touches, 0);
    EXPECT_FALSE(frames_[5].held);
}

TEST_F(ScriptRunnerTest, SecondsStepSixtyFramesASecond) {
    const auto before = engine_.frameCount();
    ASSERT_EQ(run("seconds 0.4\nseconds 1"), kScriptOk);
    // 0.4 seconds are 24 frames and one second is 60, so 84 together.
    EXPECT_EQ(engine_.frameCount() - before, 84u);
}

TEST_F(ScriptRunnerTest, ClickPressesAndReleasesOnTheFirstShownElementOfThatName) {
    ASSERT_EQ(run("click Play"), kScriptOk);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(hiddenClicks_, 0);
    // A click takes two frames, one to press and one to release. Its point is the button's centre:
    // 0.25 * 1080 = 270 and 0.75 * 1920 = 1440.
    ASSERT_EQ(frames_.size(), 2u);
    EXPECT_TRUE(frames_[0].held);
    EXPECT_FALSE(frames_[1].held);
    EXPECT_EQ(frames_[0].pointer.xy(), (Vec2{270, 1440})); // the button's centre, y upward
}

TEST_F(ScriptRunnerTest, ClickOnANameNotShownStopsWithItsLine) {
    ::testing::internal::CaptureStderr();
    // Names are looked up only when the click is reached, since earlier commands may change what
    // is shown. The frame before it has therefore run, unlike with a line the parser refuses.
    EXPECT_EQ(run("frames 1\nclick Settings\nframes 5"), kScriptBadLine);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("probe.script:2:"), std::string::npos) << err;
    EXPECT_NE(err.find("'Settings'"), std::string::npos) << err;
    EXPECT_EQ(frames_.size(), 1u);
}

TEST_F(ScriptRunnerTest, QuitStopsTheScript) {
    ASSERT_EQ(run("frames 1\nquit\nframes 5"), kScriptOk);
    // quit takes no frame of its own, and the frames after it do not run.
    EXPECT_EQ(frames_.size(), 1u);
}

TEST_F(ScriptRunnerTest, TheGameAskingToQuitEndsTheRun) {
    const std::string path = folder_.file("never.json");
    ASSERT_EQ(run("click Quit Game\nframes 100\ndump " + path), kScriptOk);
    EXPECT_EQ(quitClicks_, 1);
    // The button fires on the release, the second frame of the click. The runner then stops before
    // the 100 frames and the dump, and still counts the run as a success.
    EXPECT_EQ(frames_.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ScriptRunnerTest, ShotHandsThePathToTheFrontEnd) {
    ASSERT_EQ(run("frames 1\nshot out/a.png\nshot b.png"), kScriptOk);
    EXPECT_EQ(shots_, (std::vector<std::string>{"out/a.png", "b.png"}));
}

TEST_F(ScriptRunnerTest, ShotWithoutAFrontEndThatDrawsIsRefusedBeforeTheFirstFrame) {
    ScriptHost blind{engine_, nullptr};
    const ParsedScript parsed = parseScript("frames 3\nshot a.png");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runCommands(parsed.commands, blind, "probe.script"), kScriptBadLine);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("probe.script:2:"), std::string::npos);
    EXPECT_TRUE(frames_.empty());
}

TEST_F(ScriptRunnerTest, ClockSetsTheLocalTimeWhichRunsOnWithTheFrames) {
    ScriptedClock clock;
    ScriptHost timed{engine_, nullptr, &clock};
    // 1.5 seconds are 90 frames and one more makes 91, or 1.5166 seconds, which ends 516 ms past
    // midnight. Adding a rounded 16 ms each time would end at 456 ms, and 17 ms at 547.
    const ParsedScript parsed = parseScript("clock 2026-12-24T23:59:59\nseconds 1.5\nframes 1");
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(runCommands(parsed.commands, timed, "probe.script"), kScriptOk);
    // 91 frames of 1/60 s, none of their parts lost to rounding.
    EXPECT_EQ(clock.now(), LocalDateTime::fromCivil({2026, 12, 25, 0, 0, 0, 516}));
}

TEST_F(ScriptRunnerTest, ABadClockLineOrNoClockToSetIsRefusedBeforeTheFirstFrame) {
    ScriptedClock clock;
    ScriptHost timed{engine_, nullptr, &clock};
    ScriptHost untimed{engine_, nullptr};
    struct Case {
        const char* script;
        ScriptHost* host;
        const char* message;
    };
    // A day that does not exist, a wrong format, and a good time with a host that has no clock.
    // The parser takes all three, so the runner has to refuse them.
    const Case cases[] = {{"frames 2\nclock 2026-02-30T10:00:00", &timed, "probe.script:2: '2026-02-30T10:00:00' is not a local time"},
                          {"clock 24/12/2026 10:00", &timed, "probe.script:1:"},
                          {"frames 1\nclock 2026-12-24T10:00:00", &untimed, "probe.script:2: 'clock' needs"}};
    for (const Case& c : cases) {
        const ParsedScript parsed = parseScript(c.script);
        ASSERT_FALSE(parsed.error) << c.script;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runCommands(parsed.commands, *c.host, "probe.script"), kScriptBadLine);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_TRUE(frames_.empty());
    // A refused script leaves the clock where it started, as well as running no frames.
    EXPECT_EQ(clock.now(), LocalDateTime::fromCivil(ScriptedClock::kStart));
}

TEST_F(ScriptRunnerTest, DumpWritesTheSceneAsJson) {
    const std::string path = folder_.file("probe.json");
    ASSERT_EQ(run("frames 1\ndump " + path), kScriptOk);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const test::JsonValue dump = test::parseJson(text.str());
    EXPECT_EQ(dump["scene"].string(), "Probe");
    EXPECT_EQ(dump["screen"].numbers(), (std::vector<double>{1080, 1920}));
    // Play appears once although two buttons have that name, because the hidden one is left out.
    EXPECT_EQ(dump["shown"].strings(), (std::vector<std::string>{"Play", "Quit Game"}));
}

TEST_F(ScriptRunnerTest, DumpThatCannotBeWrittenFailsWithItsLine) {
    ::testing::internal::CaptureStderr();
    // The dump does not create missing folders. Failing to write has its own code, apart from the
    // one for a bad line, and it too stops the script before the frames that follow.
    EXPECT_EQ(run("dump " + folder_.file("no/such/folder/d.json") + "\nframes 2"), kScriptFailed);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("probe.script:1:"), std::string::npos);
    EXPECT_TRUE(frames_.empty());
}

TEST_F(ScriptRunnerTest, ScriptFileWithABadLineRunsNothing) {
    const std::string path = folder_.file("bad.script");
    std::ofstream(path) << "frames 2\n" << std::string(37, '\n') << "# the typo follows\npres 10 10\n";
    ::testing::internal::CaptureStderr();
    // runScript() names the script by the path it was given, so the message starts with the full
    // path.
    EXPECT_EQ(runScript(path, host_), kScriptBadLine);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path + ":40: unknown command 'pres'"), std::string::npos) << err;
    EXPECT_TRUE(frames_.empty());
}

TEST_F(ScriptRunnerTest, MissingScriptFileIsABadScript) {
    ::testing::internal::CaptureStderr();
    // An unreadable file gives the same code as a bad line, so callers tell the two apart by the
    // message.
    EXPECT_EQ(runScript(folder_.file("missing.script"), host_), kScriptBadLine);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot read the script"), std::string::npos);
}

} // namespace
} // namespace tessera
