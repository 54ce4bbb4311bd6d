#include "navigation/home.h"

#include "engine/engine.h"
#include "navigation/loading_script.h"
#include "presentation/music_manager.h"
#include "presentation/permission_flow.h"
#include "presentation/video_tutorial.h"
#include "state/global_values.h"
#include "state/store_keys.h"

namespace tessera {

namespace {

constexpr float kUserSettingDelay = 0.05f; // the new player has started by then
constexpr Colour kChosenTrack{1, 0, 0, 1};

bool shown(const GameObject* panel) { return panel && panel->activeSelf(); }

// Through the switch, so the switch shows the flag and its action writes the setting.
void switchOn(bool& flag, Toggle* toggle) {
    flag = false;
    if (toggle) toggle->setIsOn(true);
}

} // namespace

void Home::start() {
    engine().services().analytics->initialize();
    if (!GlobalValues::isMusicActive)
        createMusicPlayer();
    else
        followRunningPlayer();
}

GameObject* createRunMusicPlayer(Engine& engine, const std::function<GameObject*(Engine&)>& prefab) {
    GameObject* player = prefab(engine);
    GlobalValues::initializeListOfList();
    player->name = "Music";
    engine.dontDestroyOnLoad(player); // also before its first frame, when no home screen holds it
    player->addBehaviour<LoadingScript>();
    GlobalValues::isMusicActive = true;
    return player;
}

void Home::createMusicPlayer() {
    if (!musicPrefab) return; // a layout without a player: nothing lasts beyond this screen
    createRunMusicPlayer(engine(), musicPrefab);
    settingsPending_ = true;
    engine().invoke(gameObject(), "userSetting", kUserSettingDelay, [this] { userSetting(); });
}

// Left before the delayed userSetting ran (it ends with this screen): the player gets the
// stored settings directly, or the run would stay silent whatever they say.
void Home::onDestroy() {
    if (!settingsPending_) return;
    settingsPending_ = false;
    if (GameObject* player = engine().find("Music"))
        engine().invoke(*player, "userSetting", kUserSettingDelay,
                        [&engine = engine()] { applyStoredSoundSettings(engine); });
}

void applyStoredSoundSettings(Engine& engine) {
    MusicManager* player = MusicManager::musicController;
    if (!player) return;
    if (keys::IsMusicOn.read(engine.prefs()) == 1) {
        player->isMusicOn = false;
        player->musicSetting();
    }
    if (keys::IsSoundOn.read(engine.prefs()) == 1) {
        player->isSoundOn = false;
        player->soundSetting();
    }
}

// A new home screen has its switches off: bring them in line with the running player.
void Home::followRunningPlayer() {
    MusicManager* player = MusicManager::musicController;
    if (!player) return;
    if (player->isMusicOn) switchOn(player->isMusicOn, music);
    if (player->isSoundOn) switchOn(player->isSoundOn, sound);
}

void Home::userSetting() {
    settingsPending_ = false;
    MusicManager* player = MusicManager::musicController;
    if (!player) return;
    if (keys::IsMusicOn.read(engine().prefs()) == 1) switchOn(player->isMusicOn, music);
    if (keys::IsSoundOn.read(engine().prefs()) == 1) switchOn(player->isSoundOn, sound);
}

void Home::update(float) {
    if (!engine().input().backKeyDown()) return;
    if (shown(settingPanel) || shown(tutorialPanel)) {
        if (shown(settingPanel)) panelCloseAnimation(*settingPanel);
        if (shown(tutorialPanel)) {
            // The video stops with its panel, as the panel's own close button does.
            if (VideoTutorial* video = tutorial(); video && video->videoPlayer) video->videoPlayer->stop();
            panelCloseAnimation(*tutorialPanel);
        }
        return;
    }
    if (!exitPanel) return;
    exitPanel->setActive(true);
    animationManager.panelOpenAnimation(*exitPanel);
}

void Home::Play() {
    playClick();
    GlobalValues::isCameraSelected = false;
    if (GlobalValues::categories.size() != 1) {
        engine().loadScene("Category");
        return;
    }
    openCategoryGallery(engine());
}

void Home::cameraRoll() {
    const AppInfo app = engine().appInfo();
    engine().services().analytics->designEvent("ProductName:" + app.productName + app.version + "CameraSceneOpen");
    withPermission(*engine().services().permissions, kCameraPermission, [this] { cameraFunctionality(); });
}

void Home::cameraFunctionality() {
    GlobalValues::isCameraSelected = true;
    openCameraGallery(engine());
}

void Home::yes() {
    playClick();
    engine().quit();
}

void Home::no() {
    playClick();
    if (exitPanel) panelCloseAnimation(*exitPanel);
}

void Home::setting() {
    playClick();
    if (!settingPanel) return;
    settingPanel->setActive(true);
    tintTrackEntry(kChosenTrack);
    animationManager.panelOpenAnimation(*settingPanel);
}

void Home::closeSettingPanel() {
    playClick();
    if (settingPanel) panelCloseAnimation(*settingPanel);
}

void Home::musicFunction() {
    if (MusicManager::musicController) MusicManager::musicController->musicSetting();
}

void Home::soundFunction() {
    if (MusicManager::musicController) MusicManager::musicController->soundSetting();
}

void Home::musicSelection(std::int32_t identifier) {
    tintTrackEntry(Colour::white());
    if (MusicManager::musicController) MusicManager::musicController->changeBackgroundMusic(identifier);
    tintTrackEntry(kChosenTrack);
}

// The entry of the stored track; a stored track without an entry tints nothing.
void Home::tintTrackEntry(Colour colour) {
    if (!musicListTransform) return;
    GameObject* entry = musicListTransform->child(keys::musicIdentifier.read(engine().prefs()));
    if (entry && entry->image) entry->image->colour = colour;
}

void Home::OpenRewardPanel() {
    engine().services().analytics->designEvent("DailyRewardEvent", 0.0f);
    playClick();
    if (!rewardpanel) return;
    rewardpanel->setActive(true);
    animationManager.panelOpenAnimation(*rewardpanel);
}

void Home::closeRewardPanel() {
    playClick();
    if (rewardpanel) panelCloseAnimation(*rewardpanel);
}

void Home::panelCloseAnimation(GameObject& panel) {
    closePanelAnimated(panel, [this, target = &panel] { setActiveFalse(*target); });
}

void Home::setActiveFalse(GameObject& panel) { panel.setActive(false); }

VideoTutorial* Home::tutorial() const { return tutorialPanel ? tutorialPanel->getBehaviour<VideoTutorial>() : nullptr; }

} // namespace tessera
