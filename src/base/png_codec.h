#pragma once
// PNG through libpng's simplified API. Rows are handed over bottom row first, the way
// textures store them; the file itself is written top row first as PNG expects.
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

// An empty, truncated, corrupt or absurdly large file gives nothing and logs one line.
std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, int wantChannels = 4);

// channels 3 or 4, pixels bottom row first. Returns empty bytes on failure.
std::vector<std::uint8_t> encodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels);

} // namespace tessera
