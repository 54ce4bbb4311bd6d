/*
 * Drives the music player through its start, its two switches, track changes and the end of its
 * object, and reads the results from the audio sources and the stored preferences. The player
 * becomes reachable through a static pointer on its first frame, and the switches and playClick go
 * through that pointer. Tests therefore fill the store first, then start the player, then apply
 * the settings. Play and stop counts show whether a track was restarted or merely muted.
 */
#include "presentation_rig.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

class MusicManagerTest : public ::testing::Test {
  protected:
    // Runs after the members are built, so the player already exists but has not had its first
    // frame. The static pointer may still hold a player from an earlier test.
    void SetUp() override { MusicManager::musicController = nullptr; }

    // The player starts on the next frame, as it does on the first home screen.
    void startPlayer() {
        // Needed before userSetting or a switch change, because the switch actions follow the
        // controller pointer without a test for null.
        headless.frame();
        ASSERT_EQ(MusicManager::musicController, rig.manager);
    }

    AudioSource& background() { return *rig.manager->backgroundSource; }
    // True only when all three effect sources agree with the argument; a mixed state gives false
    // for either value.
    bool effectsMuted(bool muted) {
        const MusicManager& m = *rig.manager;
        return m.clickSource->mute == muted && m.colorButtonSource->mute == muted && m.completionSource->mute == muted;
    }

    // The order matters: the player, the switches and the preferences are all taken from this
    // engine.
    Headless headless;
    PlayerRig rig{headless};
    SwitchRig switches{headless.engine()};
    Preferences& prefs = headless.engine().prefs();
};

TEST_F(MusicManagerTest, StartsTheStoredTrackAndIsReachableOnlyOnceStarted) {
    // Stored before the first frame, since the player picks its track when it starts.
    prefs.setInt("musicIdentifier", 2);
    EXPECT_EQ(MusicManager::musicController, nullptr);
    startPlayer();
    ASSERT_NE(background().clip, nullptr);
    EXPECT_EQ(background().clip->name, "Music/2");
    EXPECT_TRUE(background().isPlaying());
    EXPECT_EQ(background().playCount(), 1u);
}

TEST_F(MusicManagerTest, FirstStartWithEmptyStoreSwitchesEverythingOnAndStoresIt) {
    startPlayer();
    // Missing keys are read as 1, so both switches are turned on and their actions set the flags,
    // unmute the sources and write the store.
    switches.userSetting(prefs);
    EXPECT_TRUE(rig.manager->isMusicOn);
    EXPECT_TRUE(rig.manager->isSoundOn);
    EXPECT_TRUE(switches.musicSwitch->isOn());
    EXPECT_TRUE(switches.soundSwitch->isOn());
    EXPECT_TRUE(prefs.hasKey("IsMusicOn"));
    EXPECT_TRUE(prefs.hasKey("IsSoundOn"));
    // The fallback of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(prefs.getInt("IsMusicOn", -1), 1);
    EXPECT_EQ(prefs.getInt("IsSoundOn", -1), 1);
    EXPECT_FALSE(background().mute);
    EXPECT_TRUE(effectsMuted(false));
}

// 1 is on and 0 is off, as in the store.
struct StoredSwitches {
    int music;
    int sound;
};

class StoredSwitchesTest : public MusicManagerTest, public ::testing::WithParamInterface<StoredSwitches> {};

TEST_P(StoredSwitchesTest, MusicAndEffectsFollowTheirOwnStoredSwitch) {
    const StoredSwitches stored = GetParam();
    prefs.setInt("IsMusicOn", stored.music);
    prefs.setInt("IsSoundOn", stored.sound);
    startPlayer();
    // A stored 0 is skipped by this step: the switch stays off and the source keeps the mute it
    // was built with. With {0, 1} the music stays muted while the three effects are unmuted.
    switches.userSetting(prefs);
    EXPECT_EQ(switches.musicSwitch->isOn(), stored.music == 1);
    EXPECT_EQ(switches.soundSwitch->isOn(), stored.sound == 1);
    EXPECT_EQ(background().mute, stored.music == 0);
    EXPECT_TRUE(effectsMuted(stored.sound == 0));
    EXPECT_TRUE(background().isPlaying()) << "a muted track still runs";
    EXPECT_EQ(prefs.getInt("IsMusicOn", -1), stored.music);
    EXPECT_EQ(prefs.getInt("IsSoundOn", -1), stored.sound);
}

// Both on is the state the empty store leads to in the test above.
INSTANTIATE_TEST_SUITE_P(Stored, StoredSwitchesTest,
                         ::testing::Values(StoredSwitches{0, 1}, StoredSwitches{0, 0}, StoredSwitches{1, 0}));

TEST_F(MusicManagerTest, SwitchingMusicOffAndOnKeepsTheTrackRunning) {
    startPlayer();
    switches.userSetting(prefs);
    // Counted after the start, so equal counts at the end mean that off and on changed the mute
    // alone and the track kept its place.
    const auto plays = background().playCount();
    const auto stops = background().stopCount();

    switches.musicSwitch->setIsOn(false);
    headless.frame();
    EXPECT_TRUE(background().mute);
    EXPECT_FALSE(rig.manager->isMusicOn);
    EXPECT_EQ(prefs.getInt("IsMusicOn", -1), 0);

    switches.musicSwitch->setIsOn(true);
    headless.frame();
    EXPECT_FALSE(background().mute);
    EXPECT_EQ(prefs.getInt("IsMusicOn", -1), 1);
    EXPECT_EQ(background().playCount(), plays) << "no restart from the beginning";
    EXPECT_EQ(background().stopCount(), stops);
    EXPECT_TRUE(background().isPlaying());
}

TEST_F(MusicManagerTest, SoundOffSilencesEveryEffectButNotTheMusic) {
    startPlayer();
    switches.userSetting(prefs);
    switches.soundSwitch->setIsOn(false);
    // Checked without a frame in between, so the mute has to take effect inside the switch's
    // action.
    EXPECT_TRUE(effectsMuted(true));
    EXPECT_FALSE(background().mute);
    EXPECT_EQ(prefs.getInt("IsSoundOn", -1), 0);
}

TEST_F(MusicManagerTest, ChangingTheTrackStoresItAndStartsItFromTheBeginning) {
    startPlayer();
    // The start has already played once, so the change must add exactly one more.
    const auto plays = background().playCount();
    rig.manager->changeBackgroundMusic(2);
    EXPECT_EQ(prefs.getInt("musicIdentifier", -1), 2);
    ASSERT_NE(background().clip, nullptr);
    EXPECT_EQ(background().clip->name, "Music/2");
    EXPECT_EQ(background().playCount(), plays + 1);
    EXPECT_TRUE(background().isPlaying());
}

TEST_F(MusicManagerTest, AMissingTrackIsSilenceNotAFailure) {
    startPlayer();
    // The rig has tracks 0 to 2, so 7 finds no clip. The number is stored all the same, and the
    // old track must not play on.
    rig.manager->changeBackgroundMusic(7);
    EXPECT_EQ(prefs.getInt("musicIdentifier", -1), 7);
    EXPECT_EQ(background().clip, nullptr);
    EXPECT_FALSE(background().isPlaying());
    // One more frame shows that the player's update copes with having no clip.
    headless.frame();
}

TEST_F(MusicManagerTest, PictureCompletedReplacesColourCompletedOnTheSharedSource) {
    startPlayer();
    AudioSource& shared = *rig.manager->completionSource;
    rig.manager->completionSound();
    EXPECT_EQ(shared.clip, rig.manager->completion);
    rig.manager->successSound();
    EXPECT_EQ(shared.clip, rig.manager->success);
    EXPECT_EQ(shared.playCount(), 2u);
    // The rig put the completion clip on this source itself, so the first check would pass even if
    // the call set nothing. Coming back from success proves that completionSound sets its own
    // clip.
    rig.manager->completionSound();
    EXPECT_EQ(shared.clip, rig.manager->completion) << "the next colour brings its own sound back";
}

TEST_F(MusicManagerTest, ClicksGoThroughThePlayerWhenThereIsOne) {
    playClick(); // not started yet: nobody to play it, and no harm
    EXPECT_EQ(rig.manager->clickSource->playCount(), 0u);
    startPlayer();
    playClick();
    rig.manager->colorButtonSound();
    EXPECT_EQ(rig.manager->clickSource->playCount(), 1u);
    EXPECT_EQ(rig.manager->colorButtonSource->playCount(), 1u);
}

TEST_F(MusicManagerTest, ThePlayerAndItsTrackOutliveSceneChanges) {
    startPlayer();
    switches.userSetting(prefs);
    const auto plays = background().playCount();
    // The player was made in the first scene and has to survive its unloading, with the same
    // object, the same play count and the unmuted state.
    openEmptyScene(headless.engine(), "Other");
    headless.frame();
    EXPECT_EQ(headless.engine().find("Music"), rig.player);
    EXPECT_EQ(MusicManager::musicController, rig.manager);
    EXPECT_EQ(background().playCount(), plays);
    EXPECT_FALSE(background().mute);
}

TEST_F(MusicManagerTest, DestroyingThePlayerLeavesNoDanglingController) {
    startPlayer();
    headless.engine().destroy(rig.player);
    // The pointer is checked after a frame, by which time the destroyed player must have cleared
    // it. The click that follows then finds no player and does nothing.
    headless.frame();
    EXPECT_EQ(MusicManager::musicController, nullptr);
    playClick();
}

} // namespace
} // namespace tessera
