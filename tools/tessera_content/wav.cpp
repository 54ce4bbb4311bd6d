/*
 * Builds a whole WAV file in memory: a 44-byte header, then the left and right samples in turn.
 * encodeWav writes the fields in their fixed order through put, which sends the low byte first
 * whatever the host's byte order, and toPcm turns each float into 16 bits.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tessera::content {

namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void put(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

std::int16_t toPcm(float v) {
    // Clamping first keeps loud samples from overflowing; 1 becomes 32767 and -1 becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

std::vector<std::uint8_t> encodeWav(const StereoBuffer& buffer) {
    constexpr int kChannels = 2, kBytesPerSample = 2;
    const auto frames = static_cast<std::uint32_t>(buffer.left.size());
    const std::uint32_t dataBytes = frames * kChannels * kBytesPerSample;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    // The size counts what follows this field: the 44 header bytes less the 8 written up to here,
    // plus the samples.
    put(out, 36 + dataBytes, 4);
    put(out, "WAVE");
    put(out, "fmt ");
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, kChannels, 2);
    put(out, static_cast<std::uint32_t>(buffer.sampleRate), 4);
    put(out, static_cast<std::uint32_t>(buffer.sampleRate) * kChannels * kBytesPerSample, 4);
    put(out, kChannels * kBytesPerSample, 2);
    put(out, kBytesPerSample * 8, 2);
    put(out, "data");
    put(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        put(out, static_cast<std::uint16_t>(toPcm(buffer.left[i])), 2);
        put(out, static_cast<std::uint16_t>(toPcm(buffer.right[i])), 2);
    }
    return out;
}

} // namespace tessera::content
