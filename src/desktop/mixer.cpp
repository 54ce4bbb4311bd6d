/*
 * Keeps a voice per channel number, in a vector that grows when play or setVolume first names a
 * channel; stop and the queries leave it as it is. mix works in blocks: the playing voices add
 * their scaled frames to a float sum, which becomes 16-bit samples last. The place reached stays
 * in the voice or its stream, so the next block carries on from there.
 */
#include "desktop/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessera {
namespace {

// The device's buffer is summed in blocks of this many frames, on the stack.
constexpr std::size_t kBlockFrames = 256;

void accumulate(float* sum, const std::int16_t* in, std::size_t frames, float volume) {
    for (std::size_t i = 0; i < frames * kMixerChannels; ++i) sum[i] += static_cast<float>(in[i]) * volume;
}

// Clamps before narrowing, so a sum of 40000 becomes 32767 instead of wrapping to a negative
// sample.
std::int16_t clampToSample(float v) {
    return static_cast<std::int16_t>(std::clamp(std::lrint(v), -32768L, 32767L));
}

} // namespace

Mixer::Voice& Mixer::voice(std::size_t channel) {
    // Growing can move the voices, so a reference from an earlier call may no longer hold.
    if (channel >= voices_.size()) voices_.resize(channel + 1);
    return voices_[channel];
}

const Mixer::Voice* Mixer::find(std::size_t channel) const {
    return channel < voices_.size() ? &voices_[channel] : nullptr;
}

void Mixer::play(std::size_t channel, Samples samples, bool loop) {
    Voice& v = voice(channel);
    // mix prefers a stream to samples, so an old one left here would play instead.
    v.stream.reset();
    // At least one whole frame is needed: with none, a looping voice would keep addSamples going
    // round without end.
    v.playing = samples && samples->size() >= kMixerChannels;
    v.samples = std::move(samples);
    v.position = 0;
    v.loop = loop;
}

void Mixer::play(std::size_t channel, std::unique_ptr<PcmStream> stream, bool loop) {
    Voice& v = voice(channel);
    v.samples.reset();
    v.playing = stream != nullptr;
    v.stream = std::move(stream);
    v.loop = loop;
}

void Mixer::stop(std::size_t channel) {
    if (channel >= voices_.size()) return;
    Voice& v = voices_[channel];
    v.playing = false;
    v.samples.reset();
    v.stream.reset();
}

void Mixer::setVolume(std::size_t channel, float volume) { voice(channel).volume = std::clamp(volume, 0.0f, 1.0f); }

// Forgets the volumes too: each channel is back at 1.
void Mixer::clear() { voices_.clear(); }

bool Mixer::isPlaying(std::size_t channel) const {
    const Voice* v = find(channel);
    return v && v->playing;
}

bool Mixer::isStreaming(std::size_t channel) const {
    const Voice* v = find(channel);
    // A stream that has ended stays in its voice, so having one is not enough.
    return v && v->playing && v->stream;
}

float Mixer::volume(std::size_t channel) const {
    const Voice* v = find(channel);
    return v ? v->volume : 1.0f;
}

std::size_t Mixer::playingCount() const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void Mixer::addSamples(Voice& v, float* sum, std::size_t frames) {
    const std::size_t total = v.samples->size() / kMixerChannels;
    std::size_t done = 0;
    while (done < frames && v.playing) {
        // With 100 frames in all, position 90 and 30 wanted, a loop adds 10, goes back to 0 and
        // adds 20.
        const std::size_t n = std::min(frames - done, total - v.position);
        accumulate(sum + done * kMixerChannels, v.samples->data() + v.position * kMixerChannels, n, v.volume);
        done += n;
        v.position += n;
        if (v.position < total) continue;
        v.position = 0;
        v.playing = v.loop;
    }
}

void Mixer::addStream(Voice& v, float* sum, std::size_t frames) {
    // Large enough because mix asks for at most kBlockFrames at a time.
    std::array<std::int16_t, kBlockFrames * kMixerChannels> block;
    std::size_t done = 0;
    // The last block may have ended exactly at the stream's end, so a first read of 0 frames still
    // allows a rewind; only an empty read after one ends the loop.
    bool rewound = false;
    while (done < frames) {
        const std::size_t want = frames - done;
        const std::size_t got = v.stream->read(block.data(), want);
        accumulate(sum + done * kMixerChannels, block.data(), got, v.volume);
        done += got;
        if (got == want) break;
        // The stream ended: a loop starts it again, unless it has nothing to give even then.
        if (!v.loop || (rewound && got == 0) || !v.stream->rewind()) {
            v.playing = false;
            break;
        }
        rewound = true;
    }
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
    std::array<float, kBlockFrames * kMixerChannels> sum;
    for (std::size_t start = 0; start < frames; start += kBlockFrames) {
        const std::size_t n = std::min(kBlockFrames, frames - start);
        std::fill_n(sum.begin(), n * kMixerChannels, 0.0f);
        for (Voice& v : voices_) {
            if (!v.playing) continue;
            if (v.stream) addStream(v, sum.data(), n);
            else addSamples(v, sum.data(), n);
        }
        std::transform(sum.begin(), sum.begin() + static_cast<std::ptrdiff_t>(n * kMixerChannels),
                       out + start * kMixerChannels, clampToSample);
    }
}

} // namespace tessera
