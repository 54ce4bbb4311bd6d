#pragma once
// A finished picture as the game's two textures: the colour picture (cells opaque in
// their tenth colour, blank cells transparent) and the light grey picture drawn under
// the numbers (blank cells white).
#include "base/texture.h"
#include "image.h"

namespace tessera::content {

// The byte that decodes back to exactly k / 10 after the game's tenth rounding.
std::uint8_t tenthByte(float tenth);

TextureRef colourTexture(const Picture& picture);
TextureRef greyTexture(const Picture& picture);

} // namespace tessera::content
