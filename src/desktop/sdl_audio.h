#pragma once
// Sound on SDL's audio device through our own mixer: every audio source of the game gets
// a channel of its own; a "Music/..." clip streams from its Ogg file, decoded a block at
// a time as the device asks, instead of being decoded whole; WAV effects are decoded once
// and shared. Muting sets the volume to 0 and leaves the clip running. Until the device is
// open (it opens after the first frame is on screen) changes are only remembered; a clip
// that cannot be read stays silent and leaves one log line.
#include "desktop/mixer.h"
#include "platform/engine.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessera {

class SdlAudio final : public AudioOutput {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device and starts what should be playing. false: no device (silent).
    bool open();
    bool isOpen() const { return open_; }

    void play(std::uint64_t id, const AudioClip& clip, bool loop, float volume, bool muted) override;
    void stop(std::uint64_t id) override;
    void setMuted(std::uint64_t id, bool muted) override;
    void release(std::uint64_t id) override;

    // What the device is doing with a source: heard, streamed, at which volume.
    struct Voice {
        bool playing = false;
        bool streaming = false;
        float volume = 0;
    };
    Voice voice(std::uint64_t id) const;
    std::size_t playingVoices() const;

private:
    struct Source {
        std::string file;
        bool music = false;
        bool loop = false;
        float volume = 1;
        bool muted = false;
        bool playing = false;
        int channel = -1;
    };
    void start(Source& s);
    void applyVolume(const Source& s);
    Samples effect(const std::string& file);
    int channelFor(Source& s);

    std::uint32_t device_ = 0; // SDL_AudioDeviceID; 0 until open
    bool open_ = false;
    bool tried_ = false;
    Mixer mixer_;              // shared with the audio thread: only under the device's lock
    std::unordered_map<std::uint64_t, Source> sources_;
    std::map<std::string, Samples> effects_; // null: cannot be read (logged once)
    std::set<std::string> unreadableMusic_;
    std::vector<int> freeChannels_;
    int channels_ = 0;
};

} // namespace tessera
