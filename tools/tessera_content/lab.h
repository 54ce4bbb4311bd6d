#pragma once
// CIE Lab (D65) for judging how far apart two colours look; CIE76 distance.
#include "image.h"

namespace tessera::content {

struct Lab {
    float l = 0, a = 0, b = 0;
};

Lab toLab(const Rgba& srgb);
Rgba fromLab(const Lab& lab); // alpha 1, channels clamped to 0..1
float deltaE(const Lab& x, const Lab& y);

} // namespace tessera::content
