#pragma once
// Sound through SDL_mixer: every audio source of the game gets a mixer channel of its
// own; a "Music/..." clip streams as the mixer's music instead of being decoded whole.
// Muting sets the volume to 0 and leaves the clip running. Until the device is open
// (it opens after the first frame is on screen) changes are only remembered; a clip that
// cannot be read stays silent.
#include "platform/engine.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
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
    void start(std::uint64_t id, Source& s);
    void applyVolume(std::uint64_t id, const Source& s);
    Mix_Chunk* chunk(const std::string& file);
    int channelFor(Source& s);

    bool open_ = false;
    bool tried_ = false;
    std::unordered_map<std::uint64_t, Source> sources_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> freeChannels_;
    int channels_ = 0;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::uint64_t musicOwner_ = 0;
};

} // namespace tessera
