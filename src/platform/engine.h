#pragma once
// What the engine needs of the device it runs on: sound out, video, the app's identity,
// opening links and quitting. The desktop front end implements these with SDL; tests
// use the recording doubles in platform/doubles.h.
#include "base/audio_source.h"
#include "base/texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tessera {

struct AppInfo {
    std::string productName = "Tessera";
    std::string version = "1.0";
    std::string identifier = "studio.tessera.game";
};

// The engine reports every source's state once per frame; `id` names the source.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(std::uint64_t id, const AudioClip& clip, bool loop, float volume, bool muted) = 0;
    virtual void stop(std::uint64_t id) = 0;
    virtual void setMuted(std::uint64_t id, bool muted) = 0;
    virtual void release(std::uint64_t id) = 0; // the source is gone
};

// A video clip shown on a texture. Stopping rewinds: the next play starts at the beginning.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual double time() const = 0;
    virtual void advance(double seconds) = 0;   // the engine drives it with the frame time
    virtual TextureRef frame() const = 0;       // may be null
};

class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual AppInfo appInfo() const = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual std::unique_ptr<VideoPlayer> createVideoPlayer(const std::string& clip) = 0;
};

} // namespace tessera
