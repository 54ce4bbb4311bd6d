#pragma once
// PNG reading through libspng (limits set before anything is decoded, right 16-bit and
// interlaced output) and writing through libpng's simplified API. Rows are handed over
// bottom row first, the way textures store them; files hold the top row first.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessera {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 4;             // 3 (RGB) or 4 (RGBA)
    std::vector<std::uint8_t> pixels; // bottom row first
};

// Images larger than this many pixels a side read as absent.
inline constexpr int kMaxImageSide = 8192;
// A chunk longer than this (a text, a colour profile) makes the file read as absent.
inline constexpr std::size_t kMaxPngChunkBytes = 4u << 20;
// What the decoder itself may hold at once, beside the decoded pixels.
inline constexpr std::size_t kMaxDecoderBytes = 16u << 20;

// An empty, truncated, corrupt or absurdly large file gives nothing and logs one line.
std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, int wantChannels = 4);
// The most the decoder held at once during the last decodePng on this thread.
std::size_t pngDecoderPeakBytes();

// channels 3 or 4, pixels bottom row first. Returns empty bytes on failure.
std::vector<std::uint8_t> encodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels);

} // namespace tessera
