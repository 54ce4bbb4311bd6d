/*
 * Runs the home screen in a headless engine and checks how it sets up the music player, how its
 * buttons and back key lead to other scenes or panels, and how its background and title move. The
 * player is created by the first home screen and outlives scene changes, while the Home object is
 * new on each visit, so the tests compare the player's live state, the switches and the stored
 * preferences with one another. Preferences and fakes must be ready before the home screen starts.
 * Panel tests let simulated time pass after an input so that opening and closing can finish.
 */
#include "navigation/home.h"
#include "navigation/scrolback.h"
#include "navigation_rig.h"
#include "platform/doubles.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

// Looks the screen up on each call, because loading Home again makes a new one; a reference kept
// from before the load would dangle.
Home& homeOf(Engine& engine) { return *engine.find("Main Camera")->getBehaviour<Home>(); }

// Counts the root objects that carry a MusicManager. The comparison binds tighter than +=, so a
// root adds 1 or 0.
int playersIn(Engine& engine) {
    int players = 0;
    for (GameObject* root : engine.roots())
        players += root->getBehaviour<MusicManager>() != nullptr;
    return players;
}

TEST(HomeStart, TheFirstHomeScreenMakesThePlayerWithItsLoaderAndSwitchesSoundOn) {
    // Declared before the rig, which is given its address: locals are destroyed in reverse order,
    // so the recorder outlives the engine that may call it.
    RecordingAnalytics analytics;
    NavigationRig rig{HeadlessOptions{.services = {.analytics = &analytics}}};
    rig.startHome();

    ASSERT_NE(MusicManager::musicController, nullptr);
    GameObject& player = MusicManager::musicController->gameObject();
    EXPECT_EQ(player.name, "Music");
    EXPECT_NE(player.getBehaviour<LoadingScript>(), nullptr);
    EXPECT_TRUE(GlobalValues::isMusicActive);
    EXPECT_EQ(GlobalValues::spritesDictionary.size(), 5u);
    EXPECT_EQ(analytics.initializeCount, 1);
    // The switch protocol: the stored defaults turn both on through the switches.
    EXPECT_TRUE(MusicManager::musicController->isMusicOn);
    EXPECT_TRUE(MusicManager::musicController->isSoundOn);
    EXPECT_TRUE(homeOf(rig.engine).music->isOn());
    EXPECT_TRUE(homeOf(rig.engine).sound->isOn());
    // The fallback of -1 makes a key that was never written fail here, where a fallback of 1 would
    // hide it.
    EXPECT_EQ(rig.engine.prefs().getInt("IsMusicOn", -1), 1);
    EXPECT_EQ(rig.engine.prefs().getInt("IsSoundOn", -1), 1);
    EXPECT_TRUE(rig.engine.prefs().hasKey("IsMusicOn"));
}

TEST(HomeStart, MusicStoredOffStaysOffWhileSoundFollowsItsOwnSetting) {
    NavigationRig rig;
    // Stored before startHome, because the first start reads the setting. Only the music key is
    // written, so sound has to come up from its own default, which is on.
    rig.engine.prefs().setInt("IsMusicOn", 0);
    rig.startHome();
    EXPECT_FALSE(MusicManager::musicController->isMusicOn);
    EXPECT_FALSE(homeOf(rig.engine).music->isOn());
    EXPECT_TRUE(MusicManager::musicController->backgroundSource->mute);
    EXPECT_TRUE(homeOf(rig.engine).sound->isOn());
}

TEST(HomeStart, ReturningHomeKeepsTheOnePlayerAndTheMapsAndWritesTheSwitchesAgain) {
    RecordingAnalytics analytics;
    NavigationRig rig{HeadlessOptions{.services = {.analytics = &analytics}}};
    rig.startHome();
    MusicManager* player = MusicManager::musicController;
    const auto trackPlays = player->backgroundSource->playCount();
    // A marker in the thumbnail map: if the return rebuilt the maps, this entry would be gone
    // while the size of 5 still matched.
    GlobalValues::spritesDictionary[1][4] = makeThumbnail(fixtureTexture(2, 2, kSaved));
    rig.engine.loadScene("Category");
    rig.headless.frame();
    // Stand-ins for values the return must write again.
    rig.engine.prefs().setInt("IsMusicOn", 0);
    rig.engine.prefs().setInt("IsSoundOn", 0);

    // The zeros just stored must not silence the player. On a return its live state decides and is
    // written back as 1, unlike the first start, where the stored values decide.
    rig.engine.loadScene("Home");
    rig.headless.seconds(0.1f);

    EXPECT_EQ(playersIn(rig.engine), 1);
    EXPECT_EQ(MusicManager::musicController, player);
    EXPECT_EQ(GlobalValues::spritesDictionary.size(), 5u);
    EXPECT_EQ(GlobalValues::spritesDictionary[1].count(4), 1u);
    EXPECT_TRUE(homeOf(rig.engine).music->isOn());
    EXPECT_TRUE(homeOf(rig.engine).sound->isOn());
    EXPECT_EQ(rig.engine.prefs().getInt("IsMusicOn", -1), 1);
    EXPECT_EQ(rig.engine.prefs().getInt("IsSoundOn", -1), 1);
    // Analytics is set up once per home screen, so two visits give 2, whereas the player is made
    // once for the whole run.
    EXPECT_EQ(analytics.initializeCount, 2);
    EXPECT_EQ(player->backgroundSource->playCount(), trackPlays) << "the track goes on without a restart";
    EXPECT_FALSE(player->backgroundSource->mute);
}

struct QuickLeaveCase {
    const char* name;
    int musicStored;
    int soundStored;
};

class QuickLeave : public ::testing::TestWithParam<QuickLeaveCase> {};

// The stored settings are applied a moment after the first home screen starts; a player
// who is gone by then must still hear what the settings say, for the whole run.
TEST_P(QuickLeave, TheStoredSettingsReachThePlayerWhenTheFirstHomeScreenIsLeftAtOnce) {
    const QuickLeaveCase& c = GetParam();
    NavigationRig rig;
    rig.engine.prefs().setInt("IsMusicOn", c.musicStored);
    rig.engine.prefs().setInt("IsSoundOn", c.soundStored);
    rig.engine.loadScene("Home");
    // A single frame starts the screen but leaves the delayed settings step still to come, which
    // startHome might already have let pass.
    rig.headless.frame();
    ASSERT_TRUE(rig.headless.click("Play"));
    // Gives the delayed step time to fall due while the category screen is up and the Home object
    // is gone.
    rig.headless.seconds(0.2f);
    ASSERT_EQ(rig.engine.sceneName(), "Category");

    MusicManager& player = *MusicManager::musicController;
    EXPECT_EQ(player.isMusicOn, c.musicStored == 1);
    // The source's mute flag is the inverse of the setting, so both are checked: the flag in the
    // manager alone would not show that the sound source obeys it.
    EXPECT_EQ(player.backgroundSource->mute, c.musicStored != 1);
    EXPECT_EQ(player.isSoundOn, c.soundStored == 1);
    EXPECT_EQ(player.clickSource->mute, c.soundStored != 1);
    // Leaving early must not write defaults over the stored choice; a stored 0 stays 0.
    EXPECT_EQ(rig.engine.prefs().getInt("IsMusicOn", -1), c.musicStored);
    EXPECT_EQ(rig.engine.prefs().getInt("IsSoundOn", -1), c.soundStored);

    // Back home the new switches have to show the player's state, so a setting applied without a
    // screen is not lost or flipped by the next one.
    rig.engine.loadScene("Home");
    rig.headless.seconds(0.1f);
    EXPECT_EQ(homeOf(rig.engine).music->isOn(), c.musicStored == 1);
    EXPECT_EQ(homeOf(rig.engine).sound->isOn(), c.soundStored == 1);
}

INSTANTIATE_TEST_SUITE_P(Home, QuickLeave,
                         ::testing::Values(QuickLeaveCase{"bothOn", 1, 1}, QuickLeaveCase{"musicOff", 0, 1},
                                           QuickLeaveCase{"soundOff", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HomeFlow, PlayAlwaysLeadsToTheFiveCategories) {
    NavigationRig rig;
    rig.startHome();
    // A visit to the camera gallery can leave this flag set, so it is set here to show that Play
    // clears it.
    GlobalValues::isCameraSelected = true;
    ASSERT_TRUE(rig.headless.click("Play"));
    rig.headless.frame();
    EXPECT_EQ(rig.engine.sceneName(), "Category");
    EXPECT_FALSE(GlobalValues::isCameraSelected);
    for (const std::string& name : GlobalValues::categories)
        EXPECT_TRUE(rig.isShown(name)) << name;
}

TEST(HomeFlow, WithASingleCategoryPlayOpensItsGalleryThroughThePassAndTheGalleryLeadsHome) {
    NavigationRig rig;
    rig.startHome();
    // Replaced after startHome so that the change is in force when Play is tapped. One category
    // makes the choice screen pointless, so Play goes through the loader's pass instead.
    GlobalValues::categories = {"Apps"};
    GlobalValues::totalModels = {11};
    rig.writeThumbnail(0, 2);
    ASSERT_TRUE(rig.headless.click("Play"));
    // The pass reads thumbnails over frames and opens the gallery at its end; these frames cover
    // the one saved file and the scene change.
    rig.headless.frames(3);
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_EQ(GlobalValues::spritesDictionary[0].count(2), 1u);
    rig.headless.click("back");
    rig.headless.frame();
    // With several categories back leads to the category screen; with one it has to skip that
    // screen, or it would show a choice of one.
    EXPECT_EQ(rig.engine.sceneName(), "Home");
}

// One answer to the camera button: the state before the tap, what the user would reply if asked,
// the scene that follows, and how often the prompt and the system settings open.
struct PermissionCase {
    const char* name;
    PermissionStatus status;
    bool answer;
    const char* scene;
    int requests;
    int settingsOpened;
};

class CameraPermission : public ::testing::TestWithParam<PermissionCase> {};

// Granted opens the gallery without a prompt. MayAsk prompts once and the reply decides. Denied
// never prompts, so its scripted reply of true has no effect, and it opens the settings while home
// stays up.
TEST_P(CameraPermission, DecidesWhetherTheCameraGalleryOpens) {
    const PermissionCase& c = GetParam();
    ScriptedPermissions permissions;
    permissions.status[Home::kCameraPermission] = c.status;
    permissions.answers[Home::kCameraPermission] = c.answer;
    RecordingAnalytics analytics;
    // The fakes stand before the rig so that they outlive it. The name and version set here end up
    // in the event text checked below.
    FakeSystem system;
    system.info.productName = "Tessera";
    system.info.version = "2.1";
    NavigationRig rig{
        HeadlessOptions{.services = {.system = &system, .analytics = &analytics, .permissions = &permissions}}};
    rig.startHome();

    ASSERT_TRUE(rig.headless.click("cameraRoll"));
    rig.headless.frame();

    EXPECT_EQ(rig.engine.sceneName(), c.scene);
    EXPECT_EQ(static_cast<int>(permissions.requested.size()), c.requests);
    EXPECT_EQ(permissions.settingsOpened, c.settingsOpened);
    ASSERT_FALSE(analytics.events.empty());
    // The text joins the product name and version with no separators, and the event is sent in all
    // four cases, so it records the tap and not a gallery that really opened.
    EXPECT_EQ(analytics.events.front().text, "ProductName:Tessera2.1CameraSceneOpen");
}

INSTANTIATE_TEST_SUITE_P(
    Home, CameraPermission,
    ::testing::Values(PermissionCase{"granted", PermissionStatus::Granted, true, "Gallery", 0, 0},
                      PermissionCase{"askedGranted", PermissionStatus::MayAsk, true, "Gallery", 1, 0},
                      PermissionCase{"askedRefused", PermissionStatus::MayAsk, false, "Home", 1, 0},
                      PermissionCase{"deniedForGood", PermissionStatus::Denied, true, "Home", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomeFlow, TheCameraGalleryReadsTheFolderOnlyWhileItsListIsEmpty) {
    ScriptedPermissions permissions;
    permissions.status[Home::kCameraPermission] = PermissionStatus::Granted;
    NavigationRig rig{HeadlessOptions{.services = {.permissions = &permissions}}};
    rig.writeCameraPicture(0, false);
    rig.startHome();
    rig.headless.click("cameraRoll");
    rig.headless.frame();
    ASSERT_EQ(GlobalValues::cameraListTrack, std::vector<int>{0});

    // The list already holds picture 0, so the second visit opens the gallery without reading the
    // folder and picture 5 does not appear. A file added behind the game's back therefore stays
    // out until the list is empty again.
    rig.writeCameraPicture(5, false);
    rig.engine.loadScene("Home");
    rig.headless.frame();
    rig.headless.click("cameraRoll");
    rig.headless.frame();
    EXPECT_EQ(rig.engine.sceneName(), "Gallery");
    EXPECT_EQ(GlobalValues::cameraListTrack, std::vector<int>{0});
}

TEST(HomeBackKey, ClosesTheSettingsFirstThenAsksToQuit) {
    NavigationRig rig;
    rig.startHome();
    rig.headless.click("setting");
    rig.headless.seconds(0.4f);
    ASSERT_TRUE(rig.isShown("settingPanel"));

    rig.headless.backKey();
    // Closing takes time, so the panel is checked only after this wait. The exit question must
    // still be hidden, which shows that one key press does one thing.
    rig.headless.seconds(0.25f);
    EXPECT_FALSE(rig.isShown("settingPanel"));
    EXPECT_FALSE(rig.isShown("exitPanel"));

    rig.headless.backKey();
    rig.headless.seconds(0.4f);
    EXPECT_TRUE(rig.isShown("exitPanel"));
    // The panel's content grows as it opens and must end at exactly 1, not just near it.
    EXPECT_EQ(rig.shown("exitPanel")->child(0)->localScale.x, 1.0f);

    rig.headless.click("no");
    rig.headless.seconds(0.25f);
    EXPECT_FALSE(rig.isShown("exitPanel"));
    EXPECT_FALSE(rig.engine.quitRequested());
}

TEST(HomeBackKey, ClosesTheTutorialAndStopsItsVideo) {
    FakeSystem system;
    NavigationRig rig{HeadlessOptions{.services = {.system = &system}}};
    rig.startHome();
    rig.headless.click("openTutorialPanel");
    rig.headless.seconds(0.4f);
    ASSERT_FALSE(system.videos.empty());
    // The video must be seen playing first, or the check that it stopped would pass for one that
    // never ran.
    ASSERT_TRUE(system.videos.back()->playing);

    rig.headless.backKey();
    rig.headless.seconds(0.25f);
    EXPECT_FALSE(rig.isShown("tutorialPanel"));
    EXPECT_FALSE(system.videos.back()->playing);
    EXPECT_FALSE(rig.isShown("exitPanel"));
}

TEST(HomeExit, YesQuits) {
    NavigationRig rig;
    rig.startHome();
    rig.headless.backKey();
    rig.headless.seconds(0.4f);
    rig.headless.click("yes");
    // The request is visible right after the click, with no frame in between.
    EXPECT_TRUE(rig.engine.quitRequested());
}

TEST(HomeSettings, TheChosenTrackIsTintedRed) {
    NavigationRig rig;
    rig.startHome();
    rig.headless.click("setting");
    rig.headless.seconds(0.4f);
    Home& home = homeOf(rig.engine);
    // Reads the colour afresh on each call, so one helper serves before and after the tap.
    auto tint = [&home](int i) { return home.musicListTransform->child(i)->image->colour; };
    // Nothing is stored yet, so track 0 is the default choice. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ(tint(0), (Colour{1, 0, 0, 1}));

    // Choosing a track has to restore the old one to white as well as tint the new one, and the
    // index is stored for the next start.
    rig.headless.click("musicSelection2");
    EXPECT_EQ(tint(0), Colour::white());
    EXPECT_EQ(tint(2), (Colour{1, 0, 0, 1}));
    EXPECT_EQ(rig.engine.prefs().getInt("musicIdentifier", 0), 2);
}

TEST(HomeSettings, TappingTheMusicSwitchMutesAndStoresIt) {
    NavigationRig rig;
    rig.startHome();
    rig.headless.click("setting");
    rig.headless.seconds(0.4f);
    rig.headless.click("music");
    EXPECT_FALSE(MusicManager::musicController->isMusicOn);
    EXPECT_TRUE(MusicManager::musicController->backgroundSource->mute);
    EXPECT_EQ(rig.engine.prefs().getInt("IsMusicOn", -1), 0);
}

TEST(HomeLook, TheBackgroundDriftsSidewaysOnly) {
    NavigationRig rig;
    rig.startHome();
    Scrolback& drift = *rig.shown("background")->getBehaviour<Scrolback>();
    const Vec2 before = drift.mainTextureOffset;
    rig.headless.seconds(2.0f);
    // Two seconds move the offset by 0.06, so the drift is 0.03 a second.
    EXPECT_NEAR(drift.mainTextureOffset.x - before.x, 0.06f, 1e-3f);
    EXPECT_EQ(drift.mainTextureOffset.y, 0.0f);
    const Sprite& window = *rig.shown("background")->image->sprite;
    // The offset is a fraction of the window's width and not a texel count: at 0.06, a window 18
    // texels wide starts 1.08 texels in.
    EXPECT_NEAR(window.rect.x, drift.mainTextureOffset.x * window.rect.w, 1e-3f);
}

// Each texel of the pattern covers a square of the screen, whatever the window's shape.
TEST(HomeLook, TheBackgroundSquaresStaySquareInAnyWindow) {
    // Covers portrait, landscape, square and a very narrow window, with a new rig for each because
    // the size is given at construction.
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1000, 1000}, std::pair{700, 2000}}) {
        NavigationRig rig(HeadlessOptions{w, h});
        rig.startHome();
        const GameObject& background = *rig.shown("background");
        const Sprite& window = *background.image->sprite;
        const Vec2 size = background.localRectSize();
        EXPECT_NEAR(size.x / window.rect.w, size.y / window.rect.h, 1e-3f) << w << " x " << h;
        // Screen units per texel. A background 1080 units wide thus shows 1080 / 60 = 18 texels; a
        // larger one shows more squares, not bigger ones.
        EXPECT_NEAR(size.x / window.rect.w, 60, 1e-3f) << "the squares keep their size";
        // The window fits inside the repeated pattern at any offset.
        EXPECT_LE(window.rect.x + window.rect.w, window.texture->width() + 1e-3f);
        EXPECT_LE(window.rect.h, window.texture->height() + 1e-3f);
    }
}

TEST(HomeLook, TheTitleFillsItsTilesThenPopsTheIcon) {
    NavigationRig rig;
    rig.startHome();
    // Long enough for the tiles to fill and the icon to pop after them. The fill must reach
    // exactly 1, while the icon's scale gets a small tolerance.
    rig.headless.seconds(3.0f);
    const GameObject& title = *rig.shown("title");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(title.child(i)->image->fillAmount(), 1.0f);
    EXPECT_NEAR(title.findChild("icon")->localScale.x, 1.0f, 1e-3f);
}

} // namespace
} // namespace tessera::testing
