#pragma once
// The one music player of a run: the background track and the three effect sources.
// Lives on the persistent "Music" object; every screen reaches it through musicController.
// Switching music or sound off mutes the sources without stopping them.
#include "engine/game_object.h"

#include <cstdint>

namespace tessera {

class MusicManager : public Behaviour {
public:
    static inline MusicManager* musicController = nullptr;

    bool isMusicOn = false;
    bool isSoundOn = false;
    AudioSource* backgroundSource = nullptr;
    AudioSource* clickSource = nullptr;
    AudioSource* colorButtonSource = nullptr;
    AudioSource* completionSource = nullptr;
    AudioClipRef success;
    AudioClipRef completion;

    void start() override;     // loads and plays the chosen track, survives scene changes
    void onDestroy() override;

    void click();
    void colorButtonSound();
    void completionSound();
    void successSound();
    void musicOff();
    void musicOn();
    void soundOff();
    void soundOn();
    void musicSetting();
    void soundSetting();
    void changeBackgroundMusic(std::int32_t identifier);
};

// Plays the click through the player when there is one (screens built alone in tests have none).
void playClick();

} // namespace tessera
