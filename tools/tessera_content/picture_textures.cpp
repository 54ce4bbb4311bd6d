/*
 * Paints a picture's cells into two RGBA textures of equal size, one in the palette colours and
 * one in light greys. Both go through one painter that walks the cells and asks a small function
 * for each cell's four bytes.
 */
#include "picture_textures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessera::content {

namespace {

// Luma squeezed into a light band, so black numbers stay readable on every cell.
constexpr float kGreyDarkest = 0.55f;
constexpr float kGreyLightest = 0.92f;

template <class PixelFn>
TextureRef paint(const Picture& picture, PixelFn pixel) {
    auto texture = makeTexture(picture.width, picture.height, TextureFormat::RGBA32);
    auto bytes = texture->mutableBytes();
    for (int y = 0; y < picture.height; ++y) {
        const int row = picture.height - 1 - y; // textures keep the bottom row first
        for (int x = 0; x < picture.width; ++x) {
            const auto rgba = pixel(picture.at(x, y));
            std::copy(rgba.begin(), rgba.end(), bytes.begin() + (static_cast<std::size_t>(row) * picture.width + x) * 4);
        }
    }
    texture->apply();
    return texture;
}

} // namespace

// Halves round up: 0.3 gives k = 3, then 76.5 and byte 77. measure compares stored bytes with this
// same result, so a change here also changes what counts as exact.
std::uint8_t tenthByte(float tenth) {
    const long k = std::lround(tenth * 10);
    return static_cast<std::uint8_t>(std::lround(k * 25.5));
}

TextureRef colourTexture(const Picture& picture) {
    return paint(picture, [&](int cell) -> std::array<std::uint8_t, 4> {
        // Alpha 0 is what makes measure skip the cell.
        if (cell == Picture::kBlank) return {0, 0, 0, 0};
        const Rgba& c = picture.palette[cell];
        return {tenthByte(c.r), tenthByte(c.g), tenthByte(c.b), 255};
    });
}

TextureRef greyTexture(const Picture& picture) {
    return paint(picture, [&](int cell) -> std::array<std::uint8_t, 4> {
        if (cell == Picture::kBlank) return {255, 255, 255, 255};
        const Rgba& c = picture.palette[cell];
        const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        // The luma weights add up to 1, so black gives 140, white 235 and pure red 168.
        const auto v = static_cast<std::uint8_t>(std::lround((kGreyDarkest + (kGreyLightest - kGreyDarkest) * luma) * 255));
        return {v, v, v, 255};
    });
}

} // namespace tessera::content
