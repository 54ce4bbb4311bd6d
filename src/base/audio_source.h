#pragma once
// Audio sources and clips as the game sees them. The engine hands every change of a
// source to the device's audio output once per frame; without a device nothing is heard
// and the fields still tell what would be.
#include <cstdint>
#include <memory>
#include <string>

namespace tessera {

struct AudioClip {
    std::string name;   // resource path, e.g. "Music/0"
    std::string file;   // file on disk the device decodes
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

struct AudioSource {
    AudioClipRef clip;
    bool mute = false;   // a muted source keeps playing, unheard
    bool loop = false;
    float volume = 1;

    // Playing again restarts the clip.
    void play() { ++playCount_; playing_ = clip != nullptr; }
    void stop() { ++stopCount_; playing_ = false; }
    bool isPlaying() const { return playing_; }
    std::uint64_t playCount() const { return playCount_; }
    std::uint64_t stopCount() const { return stopCount_; }

    AudioSource() = default;
    // A copy (a template made into an object) is a new source that has played nothing.
    AudioSource(const AudioSource& o) : clip(o.clip), mute(o.mute), loop(o.loop), volume(o.volume) {}
    AudioSource& operator=(const AudioSource& o) {
        clip = o.clip; mute = o.mute; loop = o.loop; volume = o.volume;
        return *this;
    }

private:
    std::uint64_t playCount_ = 0;
    std::uint64_t stopCount_ = 0;
    bool playing_ = false;
};

} // namespace tessera
