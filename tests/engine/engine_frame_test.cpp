/*
 * Runs a headless engine frame by frame and checks what each frame does with behaviours, destroyed
 * objects, audio sources, preferences and the clock. Test behaviours write their callbacks to a
 * log owned by the fixture, and the audio double keeps the events it receives, so the tests can
 * compare exact sequences. Awake happens as soon as a behaviour is added, while starts, updates,
 * removals and audio events wait for a frame. A test therefore sets up its objects, runs frames
 * and only then looks at the results.
 */
#include "support/headless.h"

#include "platform/doubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

// Writes each callback to a shared log, an update as the bare name and the others with a suffix.
// The log is borrowed, so it must outlive the behaviour.
struct Named : Behaviour {
    std::vector<std::string>* log;
    std::string name;
    Named(std::vector<std::string>& l, std::string n) : log(&l), name(std::move(n)) {}
    void awake() override { log->push_back(name + ".awake"); }
    void start() override { log->push_back(name + ".start"); }
    void update(float) override { log->push_back(name); }
    void onDestroy() override { log->push_back(name + ".onDestroy"); }
};

class EngineFrameTest : public ::testing::Test {
  protected:
    // Member order matters: the log and the audio output are declared before the engine that uses
    // them, so they are destroyed after it, and the engine reference can only be bound once
    // headless exists.
    std::vector<std::string> log;
    QuietAudioOutput audio;
    Headless headless{HeadlessOptions{.services = Services{.audio = &audio}}};
    Engine& engine = headless.engine();

    // Clearing first drops the awakes and starts logged during setup. A behaviour that starts in
    // this very frame still shows its start in the result.
    std::vector<std::string> updatesOfOneFrame() {
        log.clear();
        headless.frame();
        return log;
    }
};

TEST_F(EngineFrameTest, UpdatesRunPersistentObjectsFirstThenTheSceneInHierarchyOrder) {
    GameObject* a = engine.createObject("a");
    a->addBehaviour<Named>(log, "a");
    a->addChild("a1")->addBehaviour<Named>(log, "a1");
    engine.createObject("b")->addBehaviour<Named>(log, "b");
    GameObject* keep = engine.createObject("keep");
    keep->addBehaviour<Named>(log, "keep");
    engine.dontDestroyOnLoad(keep);
    headless.frame(); // starts
    // "keep" was created last yet runs first, and a1 runs before b because a parent's children
    // come before its next sibling.
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"keep", "a", "a1", "b"}));
}

TEST_F(EngineFrameTest, ABehaviourAddedToALiveSceneAwakesAtOnceAndStartsOnce) {
    GameObject* o = engine.createObject("o");
    o->addBehaviour<Named>(log, "o");
    EXPECT_EQ(log, (std::vector<std::string>{"o.awake"}));
    headless.frames(2);
    // The first of the two frames both starts and updates the behaviour, the second only updates
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"o.awake", "o.start", "o", "o"}));
}

TEST_F(EngineFrameTest, HiddenObjectsAndDisabledBehavioursDoNotRun) {
    GameObject* panel = engine.createObject("panel");
    panel->addChild("content")->addBehaviour<Named>(log, "content");
    auto& off = engine.createObject("off")->addBehaviour<Named>(log, "off");
    // Awake has already run by now, so disabling holds back only the start and the updates.
    off.enabled = false;
    panel->setActive(false);
    EXPECT_EQ(updatesOfOneFrame(), std::vector<std::string>{});
    panel->setActive(true);
    off.enabled = true;
    // The starts held back happen in the first frame that allows them, and both come before either
    // update.
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"content.start", "off.start", "content", "off"}));
}

TEST_F(EngineFrameTest, ADestroyedObjectIsInertAtOnceAndGoesAtTheEndOfTheFrame) {
    GameObject* panel = engine.createObject("panel");
    panel->addBehaviour<Named>(log, "panel");
    GameObject* content = panel->addChild("content");
    content->addBehaviour<Named>(log, "content");
    // The tween and the focus belong to the child while the parent is what gets destroyed, so the
    // checks show that destruction reaches down the tree.
    engine.tweens().scale(*content, {1, 1, 1}, 0.3f);
    headless.frame();
    engine.setFocused(content);

    engine.destroy(panel);
    EXPECT_FALSE(content->activeInHierarchy());
    EXPECT_FALSE(engine.tweens().isTweening(*content));
    EXPECT_EQ(engine.find("content"), nullptr);
    // Neither object gets a last update. The frame only reports their removal, parent first.
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"panel.onDestroy", "content.onDestroy"}));
    EXPECT_TRUE(engine.roots().empty());
    EXPECT_EQ(engine.focused(), nullptr);
}

TEST_F(EngineFrameTest, AChildDestroyedFromAnUpdateLeavesItsParentAndItsSiblings) {
    // Destroys a sibling row's object in the middle of the update pass. In later frames findChild
    // would return null and nothing more would happen.
    struct Cleaner : Behaviour {
        void update(float) override {
            if (GameObject* row = gameObject().findChild("row1")) engine().destroy(row);
        }
    };
    GameObject* list = engine.createObject("list");
    for (const char* n : {"row0", "row1", "row2"})
        list->addChild(n);
    list->addBehaviour<Cleaner>();
    headless.frame();
    ASSERT_EQ(list->childCount(), 2);
    // The gap closes up: row2 moves from index 2 to index 1.
    EXPECT_EQ(list->child(1)->name, "row2");
}

TEST_F(EngineFrameTest, InstantiateCanKeepTheTemplatesWorldPosition) {
    auto prefab = std::make_shared<GameObject>("star");
    prefab->localPosition = {3, 4, 0};
    GameObject* parent = engine.createObject("parent");
    parent->localPosition = {1, 1, 0};
    // Keeping the world position gives the copy a local position of (2, 3, 0) under the parent at
    // (1, 1, 0). Without it the local (3, 4, 0) stays and the world position becomes (4, 5, 0).
    EXPECT_EQ(engine.instantiate(*prefab, parent, true)->position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(engine.instantiate(*prefab, parent, false)->position(), (Vec3{4, 5, 0}));
    EXPECT_EQ(parent->childCount(), 2);
}

// --- audio

struct AudioCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and get all they need
    // as arguments.
    void (*act)(Engine&, AudioSource&, GameObject&);
    std::vector<AudioEvent::Kind> sent;
};

class AudioHandOverTest : public EngineFrameTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioHandOverTest, EachChangeOfASourceReachesTheDeviceOnce) {
    GameObject* o = engine.createObject("Click");
    AudioSource& s = o->audio.emplace();
    s.clip = std::make_shared<AudioClip>(AudioClip{"Sounds/click", "click.wav"});
    // The source goes through one frame before the change, so what is recorded afterwards comes
    // from the change. The "nothing" case shows that an idle source sends no event.
    headless.frame();
    GetParam().act(engine, s, *o);
    // The second frame would reveal a change that is sent again.
    headless.frames(2);
    std::vector<AudioEvent::Kind> sent;
    for (auto& e : audio.events)
        sent.push_back(e.kind);
    EXPECT_EQ(sent, GetParam().sent);
}

using K = AudioEvent::Kind;
INSTANTIATE_TEST_SUITE_P(
    Changes, AudioHandOverTest,
    ::testing::Values(AudioCase{"nothing", [](Engine&, AudioSource&, GameObject&) {}, {}},
                      AudioCase{"play", [](Engine&, AudioSource& s, GameObject&) { s.play(); }, {K::Play}},
                      AudioCase{"playWithoutClip",
                                [](Engine&, AudioSource& s, GameObject&) {
                                    // With no clip there is nothing to play, and the request
                                    // yields no event.
                                    s.clip = nullptr;
                                    s.play();
                                },
                                {}},
                      AudioCase{"stop", [](Engine&, AudioSource& s, GameObject&) { s.stop(); }, {K::Stop}},
                      AudioCase{"playThenStop",
                                [](Engine&, AudioSource& s, GameObject&) {
                                    // Both calls fall in one frame, and the later stop cancels the
                                    // play, so only Stop is sent.
                                    s.play();
                                    s.stop();
                                },
                                {K::Stop}},
                      AudioCase{"stopThenPlay",
                                [](Engine&, AudioSource& s, GameObject&) {
                                    // In this order both events are sent, which restarts the
                                    // sound.
                                    s.stop();
                                    s.play();
                                },
                                {K::Stop, K::Play}},
                      AudioCase{"mute", [](Engine&, AudioSource& s, GameObject&) { s.mute = true; }, {K::SetMuted}},
                      AudioCase{
                          "destroyed", [](Engine& e, AudioSource&, GameObject& o) { e.destroy(&o); }, {K::Release}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EngineFrameTest, EverySourceKeepsItsOwnStableId) {
    GameObject* player = engine.createObject("Music");
    AudioSource& a = player->addChild("Background")->audio.emplace();
    AudioSource& b = player->addChild("Click")->audio.emplace();
    // Both sources share one clip, so the ids must come from the sources and not from what they
    // play.
    a.clip = b.clip = std::make_shared<AudioClip>(AudioClip{"Music/0", "0.ogg"});
    // Muting before the first play travels inside the Play event. A separate SetMuted would make
    // the count 4 instead of 3.
    a.mute = true;
    a.play();
    b.play();
    headless.frame();
    a.play();
    headless.frame();
    ASSERT_EQ(audio.events.size(), 3u);
    EXPECT_EQ(audio.events[0].id, audio.events[2].id);
    EXPECT_NE(audio.events[0].id, audio.events[1].id);
    EXPECT_TRUE(audio.events[0].muted);
    EXPECT_EQ(audio.events[0].clip, "Music/0");
}

// --- the preference store

TEST_F(EngineFrameTest, TheStoreIsWrittenAtTheEndOfAFrameAndAtShutdown) {
    const std::string file = headless.dataDir() + "/preferences.txt";
    engine.prefs().setInt("IsMusicOn", 0);
    headless.frame();
    // A fresh store reads the file itself, and the default is the opposite of the expected value,
    // so a missing key fails the check.
    EXPECT_EQ(Preferences(file).getInt("IsMusicOn", 1), 0);
    engine.prefs().setInt("IsMusicOn", 1);
    headless.frame(); // less than a second after the last write
    EXPECT_EQ(Preferences(file).getInt("IsMusicOn", 1), 0);
    engine.shutdown();
    EXPECT_EQ(Preferences(file).getInt("IsMusicOn", 0), 1);
}

// Shutdown lets what has run write what must survive, before the store is written.
TEST_F(EngineFrameTest, ShutdownTellsTheStartedBehavioursFirst) {
    // Counts its onQuit calls and sets a preference there. Finding that value in the file proves
    // the store is written after the callbacks.
    struct Keeper : Behaviour {
        int* quits;
        explicit Keeper(int& q) : quits(&q) {}
        void onQuit() override {
            ++*quits;
            engine().prefs().setInt("kept", 1);
        }
    };
    int started = 0, neverStarted = 0;
    engine.createObject("shown")->addBehaviour<Keeper>(started);
    GameObject* hidden = engine.createObject("hidden");
    hidden->setActive(false);
    // On a hidden object the behaviour never starts, so shutdown does not call its onQuit.
    hidden->addBehaviour<Keeper>(neverStarted);
    headless.frame();
    engine.shutdown();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(neverStarted, 0);
    EXPECT_EQ(Preferences(headless.dataDir() + "/preferences.txt").getInt("kept", 0), 1);
}

TEST_F(EngineFrameTest, TheFrameClockCountsFramesAndTime) {
    headless.frame(0.25f);
    headless.frame(0.5f);
    EXPECT_EQ(engine.frameCount(), 2u);
    // Time is the sum 0.25 + 0.5, while deltaTime is the last frame's 0.5 alone.
    EXPECT_DOUBLE_EQ(engine.time(), 0.75);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.5f);
}

} // namespace
} // namespace tessera
