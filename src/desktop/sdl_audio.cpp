/*
 * Keeps a table of sources by id and turns changes to it into calls on a mixer that SDL's audio
 * thread reads through mixInto. Until open() succeeds, the table alone is updated; open() then
 * starts the sources marked as playing and lets the callback run last. Files are decoded before
 * the device's lock is taken, so the audio thread waits only for the hand-over. A source keeps its
 * channel from its first start until release(), which passes the number on.
 */
#include "desktop/sdl_audio.h"

#include "base/log.h"
#include "desktop/sound_files.h"

#include <SDL.h>

namespace tessera {
namespace {

// 44.1 kHz stereo, 1024 frames (23 ms) a callback. SDL converts to
// whatever the hardware takes, so the mixer always sees this format.
constexpr int kDeviceRate = 44100;
constexpr Uint16 kDeviceFrames = 1024;

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// "Music/a" passes, "x/Music/a" does not.
bool isMusic(const AudioClip& clip) { return clip.name.rfind("Music/", 0) == 0; }

// The audio thread mixes in SDL's callback, which holds the device's lock; every change
// from the game holds it too.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// SDL gives the buffer's size in bytes while the mixer counts frames: in stereo, 4096 / (2 * 2) =
// 1024.
void mixInto(void* mixer, Uint8* out, int bytes) {
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(out),
                                    static_cast<std::size_t>(bytes) / (2 * kMixerChannels));
}

} // namespace

SdlAudio::~SdlAudio() {
    if (!open_) return;
    SDL_CloseAudioDevice(device_); // waits for the callback to return
    mixer_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    // There is one attempt only: later calls return the first result, so a failed open is not
    // repeated.
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("audio: no sound device: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixerChannels;
    want.samples = kDeviceFrames;
    want.callback = mixInto;
    want.userdata = &mixer_;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        logLine(std::string("audio: cannot open the sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Must be set before the loop, because start() ends in applyVolume(), which does nothing while
    // this is false.
    open_ = true;
    for (auto& [id, s] : sources_)
        if (s.playing) start(s);
    // SDL opens a device paused, so the callback first runs here, with the sources already on
    // their channels.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

Samples SdlAudio::effect(const std::string& file) {
    auto it = effects_.find(file);
    if (it != effects_.end()) return it->second;
    std::string error;
    Samples samples = loadWav(file, kDeviceRate, error);
    if (!samples) logLine("audio: cannot read " + file + ": " + error);
    effects_.emplace(file, samples);
    return samples;
}

// The channel released last is reused before a new number is made. With 0, 1 and 2 taken and 1
// released, the next source gets 1 and the one after it 3.
int SdlAudio::channelFor(Source& s) {
    if (s.channel >= 0) return s.channel;
    if (!freeChannels_.empty()) {
        s.channel = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        s.channel = channels_++;
    }
    return s.channel;
}

// Files are opened and decoded here, on the game's thread; the lock is held only to hand over.
void SdlAudio::start(Source& s) {
    const auto channel = static_cast<std::size_t>(channelFor(s));
    if (s.music) {
        std::string error;
        std::unique_ptr<PcmStream> stream = openOggStream(s.file, kDeviceRate, error);
        if (!stream && unreadableMusic_.insert(s.file).second) logLine("audio: cannot read " + s.file + ": " + error);
        DeviceLock lock(device_);
        if (stream) mixer_.play(channel, std::move(stream), s.loop);
        else mixer_.stop(channel);
    } else {
        Samples samples = effect(s.file);
        DeviceLock lock(device_);
        mixer_.play(channel, std::move(samples), s.loop);
    }
    applyVolume(s);
}

void SdlAudio::applyVolume(const Source& s) {
    // Without a device or a channel the values wait in the Source until start() comes back here.
    if (!open_ || s.channel < 0) return;
    DeviceLock lock(device_);
    mixer_.setVolume(static_cast<std::size_t>(s.channel), s.muted ? 0.0f : s.volume);
}

void SdlAudio::play(std::uint64_t id, const AudioClip& clip, bool loop, float volume, bool muted) {
    Source& s = sources_[id];
    // The old clip is stopped before the fields change; stop() clears `playing`, which is set
    // again below.
    if (open_ && s.playing) stop(id);
    s.file = clip.file;
    s.music = isMusic(clip);
    s.loop = loop;
    s.volume = volume;
    s.muted = muted;
    s.playing = true;
    if (open_ && !s.file.empty()) start(s);
}

void SdlAudio::stop(std::uint64_t id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    Source& s = it->second;
    // Cleared before the check for a device, so that a later open() does not start this source.
    s.playing = false;
    if (!open_ || s.channel < 0) return;
    DeviceLock lock(device_);
    mixer_.stop(static_cast<std::size_t>(s.channel));
}

void SdlAudio::setMuted(std::uint64_t id, bool muted) {
    Source& s = sources_[id];
    s.muted = muted;
    applyVolume(s);
}

void SdlAudio::release(std::uint64_t id) {
    // Silences the channel before its number can go to another source.
    stop(id);
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    if (it->second.channel >= 0) freeChannels_.push_back(it->second.channel);
    sources_.erase(it);
}

SdlAudio::Voice SdlAudio::voice(std::uint64_t id) const {
    auto it = sources_.find(id);
    // A source without a channel reports the defaults: silent, not streaming, volume 0. Otherwise
    // the mixer is asked, since Source::playing stays true after a clip has run out.
    if (!open_ || it == sources_.end() || it->second.channel < 0) return {};
    const auto channel = static_cast<std::size_t>(it->second.channel);
    DeviceLock lock(device_);
    return {mixer_.isPlaying(channel), mixer_.isStreaming(channel), mixer_.volume(channel)};
}

std::size_t SdlAudio::playingVoices() const {
    if (!open_) return 0;
    DeviceLock lock(device_);
    return mixer_.playingCount();
}

} // namespace tessera
