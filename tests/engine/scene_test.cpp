/*
 * Drives a headless engine through scene loads and checks what becomes of the objects involved,
 * and in which order. The fixture registers two scenes whose builders create objects carrying a
 * Recorder; builders and recorders append to one shared log, so a test can compare a whole
 * sequence at once. A plain load between frames takes effect immediately, while one requested
 * inside a frame, asynchronously or during another change is held back. Small local behaviours
 * make such requests from within the engine's own calls. The last tests cover preferences, pending
 * timers and lookups by name.
 */
#include "support/headless.h"

#include "base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

// Writes every lifecycle call into a shared log as "<name>.<call>".
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string name;
    Recorder(std::vector<std::string>& l, std::string n) : log(&l), name(std::move(n)) {}
    void awake() override { log->push_back(name + ".awake"); }
    void start() override { log->push_back(name + ".start"); }
    void update(float) override { log->push_back(name + ".update"); }
    void onDestroy() override { log->push_back(name + ".onDestroy"); }
};

class SceneTest : public ::testing::Test {
  protected:
    std::vector<std::string> log; // before the engine: its objects' onDestroy writes here
    Headless headless;
    Engine& engine = headless.engine();

    void SetUp() override {
        // Registering stores the builder without running it, so the log stays empty until a test
        // loads the scene. The closing "built" entry marks where building ends and the awake calls
        // may begin.
        engine.registerScene("Home", [this](Engine& e) {
            GameObject* home = e.createObject("home");
            home->addBehaviour<Recorder>(log, "home");
            home->addChild("settings")->addBehaviour<Recorder>(log, "settings");
            log.push_back("Home built");
        });
        engine.registerScene("Gallery", [this](Engine& e) {
            e.createObject("list")->addBehaviour<Recorder>(log, "list");
            e.createObject("cell")->addBehaviour<Recorder>(log, "cell");
            log.push_back("Gallery built");
        });
    }
};

TEST_F(SceneTest, BehavioursAwakeAfterTheBuildInCreationOrderAndStartBeforeTheirFirstUpdate) {
    engine.loadScene("Gallery");
    EXPECT_EQ(log, (std::vector<std::string>{"Gallery built", "list.awake", "cell.awake"}));
    log.clear();
    headless.frame();
    // The second frame shows that start is not repeated: its two entries are updates. In the first
    // frame both starts come before either update, rather than start and update alternating per
    // object.
    headless.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"list.start", "cell.start", "list.update", "cell.update", "list.update",
                                             "cell.update"}));
    EXPECT_EQ(engine.sceneName(), "Gallery");
    EXPECT_EQ(engine.sceneLoadCount(), 1);
}

TEST_F(SceneTest, ChangingTheSceneEndsItsObjectsButKeepsTheSurvivors) {
    engine.loadScene("Home");
    GameObject* music = engine.createObject("Music");
    music->addBehaviour<Recorder>(log, "music");
    engine.dontDestroyOnLoad(music);
    GameObject* settings = engine.find("settings");
    ASSERT_NE(settings, nullptr);
    // Drops the entries from building Home, so the comparison below covers the change alone.
    log.clear();

    engine.loadScene("Gallery");
    // The old objects end before the new builder runs, parent before child. No "music" entry
    // appears, so a surviving object is neither destroyed nor woken a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"home.onDestroy", "settings.onDestroy", "Gallery built", "list.awake",
                                             "cell.awake"}));
    EXPECT_EQ(engine.find("home"), nullptr);
    EXPECT_EQ(engine.find("Music"), music);
    EXPECT_EQ(engine.roots().front(), music); // persistent objects come first
    // Music plus the two Gallery roots, list and cell.
    EXPECT_EQ(engine.roots().size(), 3u);
}

TEST_F(SceneTest, ALoadDuringAFrameWaitsForTheEndOfThatFrame) {
    engine.loadScene("Home");
    // The order of creation matters here: Leaver sits on an object made before "after", so its
    // request is already pending when After updates in the same frame and reads the scene name.
    struct Leaver : Behaviour {
        void update(float) override { engine().loadScene("Gallery"); }
    };
    struct After : Behaviour {
        std::string* sceneSeen;
        void update(float) override { *sceneSeen = engine().sceneName(); }
    };
    std::string seen;
    engine.find("home")->addBehaviour<Leaver>();
    engine.createObject("after")->addBehaviour<After>().sceneSeen = &seen;
    headless.frame();
    EXPECT_EQ(seen, "Home"); // the rest of the frame still ran on the old scene
    EXPECT_EQ(engine.sceneName(), "Gallery");
    EXPECT_EQ(engine.find("after"), nullptr);
}

TEST_F(SceneTest, AnAsyncLoadIsDoneAtTheEndOfTheNextFrame) {
    engine.loadScene("Home");
    // The caller keeps a shared handle and polls isDone. Asked for between frames, the load is
    // finished by the very next frame.
    std::shared_ptr<SceneLoad> load = engine.loadSceneAsync("Gallery");
    EXPECT_FALSE(load->isDone);
    headless.frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.sceneName(), "Gallery");

    struct AsyncLeaver : Behaviour {
        std::shared_ptr<SceneLoad> load;
        void update(float) override {
            // The held handle doubles as a guard: without the check a new load would be requested
            // on each update.
            if (!load) load = engine().loadSceneAsync("Home");
        }
    };
    auto& leaver = engine.find("list")->addBehaviour<AsyncLeaver>();
    // The object has to outlive the change to Home, because the leaver reference is read again
    // after that change.
    engine.dontDestroyOnLoad(engine.find("list"));
    headless.frame(); // asked for during this frame
    ASSERT_TRUE(leaver.load);
    // The frame that made the request does not count as the next one, so the load needs one more
    // full frame than the request made between frames above.
    EXPECT_FALSE(leaver.load->isDone);
    EXPECT_EQ(engine.sceneName(), "Gallery");
    headless.frame();
    EXPECT_TRUE(leaver.load->isDone);
    EXPECT_EQ(engine.sceneName(), "Home");
}

TEST_F(SceneTest, ALoadAskedForWhileAnotherChangeRunsWaitsForTheEndOfTheNextFrame) {
    struct Redirect : Behaviour {
        // Awake runs as part of the change to Splash, so this request arrives while that change is
        // still in progress.
        void awake() override { engine().loadScene("Gallery"); }
    };
    engine.registerScene("Splash", [](Engine& e) { e.createObject("splash")->addBehaviour<Redirect>(); });
    engine.loadScene("Splash");
    EXPECT_EQ(engine.sceneName(), "Splash");
    ASSERT_NE(engine.find("splash"), nullptr);
    headless.frame();
    EXPECT_EQ(engine.sceneName(), "Gallery");
    // Splash and Gallery count once each; the redirect is a second complete load, not a
    // replacement for the first.
    EXPECT_EQ(engine.sceneLoadCount(), 2);
}

TEST_F(SceneTest, AnUnknownSceneIsLoggedAndChangesNothing) {
    engine.loadScene("Home");
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    engine.loadScene("Shop");
    auto load = engine.loadSceneAsync("Shop");
    headless.frames(2);
    // The sink writes into the local vector, so the previous one must be back in place before that
    // vector goes out of scope.
    setLogSink(old);
    EXPECT_EQ(engine.sceneName(), "Home");
    EXPECT_FALSE(load->isDone);
    // One line for each of the two requests. The two frames add none, so a failed request is not
    // retried, and its handle simply stays not done.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SceneTest, TheStoreIsWrittenAtEverySceneChange) {
    engine.loadScene("Home");
    engine.prefs().setInt("musicIdentifier", 2);
    engine.loadScene("Gallery");
    // A second Preferences object reads the file afresh, which proves that the value reached the
    // disk and not just the engine's memory.
    Preferences reread(headless.dataDir() + "/preferences.txt");
    EXPECT_EQ(reread.getInt("musicIdentifier"), 2);
}

TEST_F(SceneTest, RoutinesAndDelayedCallsOfTheOldSceneEnd) {
    engine.loadScene("Home");
    int calls = 0;
    engine.invoke(*engine.find("home"), "hideAlertMessage", 0.1f, [&] { ++calls; });
    // The counter is passed as a parameter instead of being captured. The lambda object is a
    // temporary that dies at the end of this statement, while the suspended coroutine lives on;
    // parameters are kept in the coroutine's own frame, captures are not.
    engine.startRoutine(*engine.find("home"), [](int& c) -> Routine {
        co_await WaitSeconds{0.1f};
        ++c;
    }(calls));
    engine.loadScene("Gallery");
    headless.frames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneTest, FindReturnsShownObjectsOnly) {
    engine.loadScene("Home");
    engine.find("settings")->setActive(false);
    EXPECT_EQ(engine.find("settings"), nullptr);
    GameObject* home = engine.find("home");
    engine.destroy(home);
    // No frame runs between destroy and this lookup, so a destroyed object must vanish from find
    // immediately.
    EXPECT_EQ(engine.find("home"), nullptr);
}

} // namespace
} // namespace tessera
