#pragma once
// Sums the game's voices into the sound device's buffer: 16-bit stereo frames at the
// device's rate, each voice scaled by its volume, the sum clamped at full scale. A voice
// plays samples decoded beforehand (the effects, shared by every voice that plays them)
// or pulls a stream a block at a time as the device asks (the music). A voice at volume 0
// keeps running. Plain C++: the caller holds the device's lock around every call.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessera {

inline constexpr std::size_t kMixerChannels = 2; // stereo, interleaved

// Frames in the device's format, read a block at a time.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    // Up to `frames` frames into `out`; fewer only at the end (or where it cannot read on).
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    // Back to the start, for a loop. false: it cannot.
    virtual bool rewind() = 0;
};

using Samples = std::shared_ptr<const std::vector<std::int16_t>>; // interleaved frames

class Mixer {
public:
    // Starts `channel` afresh with the samples or the stream; the volume stays the channel's.
    void play(std::size_t channel, Samples samples, bool loop);
    void play(std::size_t channel, std::unique_ptr<PcmStream> stream, bool loop);
    void stop(std::size_t channel);
    void setVolume(std::size_t channel, float volume); // 0 … 1
    void clear();

    bool isPlaying(std::size_t channel) const;
    bool isStreaming(std::size_t channel) const;
    float volume(std::size_t channel) const;
    std::size_t playingCount() const;

    // Fills `out` with `frames` frames of the playing voices' sum.
    void mix(std::int16_t* out, std::size_t frames);

private:
    struct Voice {
        Samples samples;
        std::size_t position = 0; // frames into the samples
        std::unique_ptr<PcmStream> stream;
        bool loop = false;
        bool playing = false;
        float volume = 1;
    };
    Voice& voice(std::size_t channel);
    const Voice* find(std::size_t channel) const;
    static void addSamples(Voice& v, float* sum, std::size_t frames);
    static void addStream(Voice& v, float* sum, std::size_t frames);

    std::vector<Voice> voices_;
};

} // namespace tessera
