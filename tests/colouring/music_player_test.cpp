/*
 * Checks the music player that createMusicPlayer builds: its audio sources, its start and its life
 * across scenes. The fixture clears the static MusicManager::musicController and opens an empty
 * scene before each test. Clips are picked up while the player is created, so a test that wants
 * sound writes them first. The background track and the controller pointer are checked only after
 * a frame has run.
 */
#include "presentation/presentation_rig.h"
#include "scenes/music_player_prefab.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

class MusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pointer is static and outlives a test, so it could still point to a manager that
        // went with the previous test's engine.
        MusicManager::musicController = nullptr;
        openEmptyScene(headless.engine());
    }

    // Silent files are enough, since the tests look at clip names and play state and not at sound.
    void writeClips() {
        for (const char* clip : {"Music/0", "Sounds/click", "Sounds/pick", "Sounds/completion", "Sounds/success"})
            writeSilentWav(headless.assetsDir(), clip);
    }
    AudioSource& sourceOf(GameObject& player, const char* name) { return *player.findChild(name)->audio; }

    Headless headless;
};

// What one child's audio source must look like before the first frame.
struct SourceCase {
    const char* child;
    const char* clip; // nullptr: chosen when the player starts
    bool loop;
};

TEST_F(MusicPlayerTest, ThePlayerStartsMutedWithItsClipsAndBothFlagsOff) {
    writeClips();
    GameObject& player = *createMusicPlayer(headless.engine());
    EXPECT_EQ(player.name, "Music");
    const SourceCase cases[] = {
        {"Background", nullptr, true},
        {"Click", "Sounds/click", false},
        {"ColorButton", "Sounds/pick", false},
        {"Completion", "Sounds/completion", false},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.child);
        ASSERT_NE(player.findChild(c.child), nullptr);
        AudioSource& source = sourceOf(player, c.child);
        EXPECT_TRUE(source.mute);
        EXPECT_EQ(source.loop, c.loop);
        if (c.clip) {
            ASSERT_NE(source.clip, nullptr);
            EXPECT_EQ(source.clip->name, c.clip);
        }
    }
    const MusicManager& manager = *player.getBehaviour<MusicManager>();
    EXPECT_FALSE(manager.isMusicOn);
    EXPECT_FALSE(manager.isSoundOn);
    EXPECT_EQ(manager.backgroundSource, &sourceOf(player, "Background"));
    EXPECT_EQ(manager.completionSource, &sourceOf(player, "Completion"));
    ASSERT_NE(manager.success, nullptr);
    EXPECT_EQ(manager.success->name, "Sounds/success");
    EXPECT_EQ(manager.completion, sourceOf(player, "Completion").clip);
}

TEST_F(MusicPlayerTest, OnceStartedItPlaysTrackZeroAndSurvivesTheNextScene) {
    writeClips();
    GameObject* player = createMusicPlayer(headless.engine());
    headless.frame();
    ASSERT_EQ(MusicManager::musicController, player->getBehaviour<MusicManager>());
    AudioSource& background = sourceOf(*player, "Background");
    ASSERT_NE(background.clip, nullptr);
    EXPECT_EQ(background.clip->name, "Music/0");
    EXPECT_TRUE(background.isPlaying());

    // The player must outlive the scene it was made in: the same object is found again, and a play
    // count of 1 shows that the track ran on without a restart.
    openEmptyScene(headless.engine(), "Next");
    headless.frame();
    EXPECT_EQ(headless.engine().find("Music"), player);
    EXPECT_EQ(background.playCount(), 1u);
}

// No clips are written here, so the sources have none. The calls at the end have no result to
// check; they must simply get through without a clip.
TEST_F(MusicPlayerTest, WithoutAnySoundFilesThePlayerIsSilentButWorks) {
    GameObject* player = createMusicPlayer(headless.engine());
    headless.frame();
    ASSERT_NE(MusicManager::musicController, nullptr);
    EXPECT_EQ(sourceOf(*player, "Click").clip, nullptr);
    EXPECT_FALSE(sourceOf(*player, "Background").isPlaying());
    playClick();
    MusicManager::musicController->successSound();
    headless.frame();
}

} // namespace
} // namespace tessera
