#include "presentation/music_manager.h"

#include "engine/engine.h"

#include <initializer_list>
#include <string>

namespace tessera {

namespace {

const char* const kMusicKey = "IsMusicOn";
const char* const kSoundKey = "IsSoundOn";
const char* const kTrackKey = "musicIdentifier";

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
    const std::int32_t track = engine().prefs().getInt(kTrackKey, 0);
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
    engine().prefs().setInt(kMusicKey, isMusicOn ? 1 : 0);
}

void MusicManager::soundSetting() {
    if (isSoundOn)
        soundOff();
    else
        soundOn();
    isSoundOn = !isSoundOn;
    engine().prefs().setInt(kSoundKey, isSoundOn ? 1 : 0);
}

void MusicManager::changeBackgroundMusic(std::int32_t identifier) {
    Preferences& prefs = engine().prefs();
    prefs.setInt(kTrackKey, identifier);
    const std::int32_t track = prefs.getInt(kTrackKey, 0);
    if (!backgroundSource) return;
    backgroundSource->clip = engine().resources().loadAudioClip("Music/" + std::to_string(track));
    backgroundSource->play();
}

void playClick() {
    if (MusicManager::musicController) MusicManager::musicController->click();
}

} // namespace tessera
