#pragma once
// The tool's working images: straight-alpha RGBA floats, top row first (the way fonts
// and text drawings are laid out). Only the writers turn them into bottom-up textures.
#include "base/colour.h"

#include <cstddef>
#include <vector>

namespace tessera::content {

using Rgba = Colour; // straight alpha, 0..1

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels; // top row first

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A finished picture: each cell holds a palette index, blank cells hold kBlank.
// Palette entries are exact tenths (k / 10) in r, g and b.
struct Picture {
    static constexpr int kBlank = -1;
    int width = 0;
    int height = 0;
    std::vector<int> cells; // top row first
    std::vector<Rgba> palette;

    int at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace tessera::content
