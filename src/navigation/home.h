#pragma once
// The home screen ("Home"): the run-wide start-up (music player, thumbnail maps, loader),
// the two ways into the pictures, the camera permission, the settings, tutorial and daily
// reward panels and the exit question on the back key.
#include "base/texture.h"
#include "engine/game_object.h"
#include "presentation/animation_manager.h"

#include <cstdint>
#include <functional>

namespace tessera {

class VideoTutorial;

// The player of the run, made once: named "Music", with the loader on it, the thumbnail
// maps created and GlobalValues::isMusicActive set. The home screen calls it on its first
// start; a run that opens a picture directly calls it in place of the home screen.
GameObject* createRunMusicPlayer(Engine& engine, const std::function<GameObject*(Engine&)>& prefab);
// The stored music and sound switches applied to the started player without a settings
// panel, as the switches' actions would.
void applyStoredSoundSettings(Engine& engine);

class Home : public Behaviour {
  public:
    static constexpr const char* kCameraPermission = "android.permission.CAMERA";

    // --- scene references (set by the layout of "Home")
    GameObject* exitPanel = nullptr;
    GameObject* settingPanel = nullptr;
    GameObject* tutorialPanel = nullptr;             // carries the VideoTutorial
    std::function<GameObject*(Engine&)> musicPrefab; // makes the music player of a run
    AnimationManager animationManager;
    TextureRef icon;                          // the picture shared by shareUs: the app's icon
    GameObject* musicListTransform = nullptr; // child i: the entry of track i (tinted image)
    Toggle* music = nullptr;
    Toggle* sound = nullptr;
    GameObject* rewardpanel = nullptr;

    void start() override;
    void update(float dt) override; // the back key
    void onDestroy() override;      // hands stored settings not yet applied to the player

    // --- pictures
    void Play();
    void cameraRoll();
    void cameraFunctionality();

    // --- exit question
    void yes();
    void no();

    // --- settings
    void setting();
    void closeSettingPanel();
    void musicFunction();
    void soundFunction();
    void userSetting();
    void musicSelection(std::int32_t identifier);

    // --- sharing the app, store and social links
    void shareUs();
    void shareUsfb();
    void likeUs();
    void rateUs();

    // --- daily reward (the panel's own controller draws it when it comes on show)
    void OpenRewardPanel();
    void closeRewardPanel();

    void panelCloseAnimation(GameObject& panel);
    void setActiveFalse(GameObject& panel);

  private:
    void createMusicPlayer();
    void followRunningPlayer();
    void tintTrackEntry(Colour colour);
    VideoTutorial* tutorial() const;
    bool settingsPending_ = false; // the delayed userSetting has not run yet
};

} // namespace tessera
