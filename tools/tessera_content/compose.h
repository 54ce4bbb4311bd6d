#pragma once
// Larger images made from the pictures: the category tiles and the contact sheet.
#include "base/texture.h"
#include "image.h"

#include <utility>
#include <vector>

namespace tessera::content {

RgbaImage fromTexture(const Texture& texture); // top row first
TextureRef toTexture(const RgbaImage& image);

// Draws image scaled up by a whole factor, its top-left corner at (left, top).
void drawScaled(RgbaImage& canvas, const RgbaImage& image, int left, int top, int scale);

// A glyph centred on a tinted rounded square (rounded = true) or disc filling the
// whole image: a gentle light-to-tint gradient from the top inside a darker rim.
RgbaImage onBackdrop(const RgbaImage& glyph, bool rounded, const Rgba& tint);

// A picture enlarged on a soft rounded tile of the given tint, side x side.
RgbaImage categoryTile(const RgbaImage& picture, const Rgba& tint, int side);

// Every colour picture with its grey picture beside it, in catalogue order.
RgbaImage contactSheet(const std::vector<std::pair<RgbaImage, RgbaImage>>& pairs);

} // namespace tessera::content
