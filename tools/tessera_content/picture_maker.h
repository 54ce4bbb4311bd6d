#pragma once
// Turns a source image (an emoji glyph or a drawing) into a colour-by-number picture:
// area-averaged down to the picture size, colours found by k-means in Lab, snapped to
// tenths, and then thinned until every two colours are clearly apart and every colour
// has enough cells to be worth a palette button.
#include "image.h"

namespace tessera::content {

inline constexpr int kMinSide = 24;
inline constexpr int kMaxSide = 64;
inline constexpr int kMinCellsPerColour = 4;
inline constexpr float kMinColourDistance = 12.0f; // CIE76 delta E

struct PictureRecipe {
    int longSide = 40;   // cells along the longer side; the other side keeps the aspect
    int maxColours = 16; // k of the k-means before thinning
};

// Scales so that the longer side has recipe.longSide pixels (the shorter at least
// kMinSide, centred with blank padding); a source already that size is kept as it is.
RgbaImage resample(const RgbaImage& source, int longSide);

// Averages the source area under each target pixel, weighting by coverage and alpha so
// that the transparent surround does not darken the edge colours.
RgbaImage areaAverage(const RgbaImage& source, int width, int height);

Picture makePicture(const RgbaImage& source, const PictureRecipe& recipe);

} // namespace tessera::content
