#include "presentation/music_manager.h"

#include "engine/engine.h"
#include "state/store_keys.h"

#include <initializer_list>
#include <string>

namespace tessera {

namespace {

// The player is laid out in one place; a source left out there stays silent here
// rather than taking the game down.
void play(AudioSource* source) {
    if (source) source->play();
}

void setMuted(std::initializer_list<AudioSource*> sources, bool muted) {
    for (AudioSource* source : sources)
        if (source) source->mute = muted;
}

} // namespace

void MusicManager::start() {
    const std::int32_t track = keys::musicIdentifier.read(engine().prefs());
    if (backgroundSource) backgroundSource->clip = engine().resources().loadAudioClip("Music/" + std::to_string(track));
    play(backgroundSource);
    engine().dontDestroyOnLoad(gameObject().root());
    musicController = this;
}

void MusicManager::onDestroy() {
    if (musicController == this) musicController = nullptr;
}

void MusicManager::click() { play(clickSource); }

void MusicManager::colorButtonSound() { play(colorButtonSource); }

void MusicManager::completionSound() {
    if (!completionSource) return;
    if (completionSource->clip != completion) completionSource->clip = completion;
    completionSource->play();
}

// Replaces a colour-completed sound still running on the shared source.
void MusicManager::successSound() {
    if (!completionSource) return;
    completionSource->clip = success;
    completionSource->play();
}

// Muting, not stopping: the track goes on unheard and is heard again where it has got to.
void MusicManager::musicOff() { setMuted({backgroundSource}, true); }

void MusicManager::musicOn() { setMuted({backgroundSource}, false); }

void MusicManager::soundOff() { setMuted({clickSource, completionSource, colorButtonSource}, true); }

void MusicManager::soundOn() { setMuted({clickSource, completionSource, colorButtonSource}, false); }

void MusicManager::musicSetting() {
    if (isMusicOn)
        musicOff();
    else
        musicOn();
    isMusicOn = !isMusicOn;
    keys::IsMusicOn.write(engine().prefs(), isMusicOn ? 1 : 0);
}

void MusicManager::soundSetting() {
    if (isSoundOn)
        soundOff();
    else
        soundOn();
    isSoundOn = !isSoundOn;
    keys::IsSoundOn.write(engine().prefs(), isSoundOn ? 1 : 0);
}

void MusicManager::changeBackgroundMusic(std::int32_t identifier) {
    Preferences& prefs = engine().prefs();
    keys::musicIdentifier.write(prefs, identifier);
    const std::int32_t track = keys::musicIdentifier.read(prefs);
    if (!backgroundSource) return;
    backgroundSource->clip = engine().resources().loadAudioClip("Music/" + std::to_string(track));
    backgroundSource->play();
}

void playClick() {
    if (MusicManager::musicController) MusicManager::musicController->click();
}

} // namespace tessera
