#pragma once
// Fewer colours for a photo picture: k-means in CIE Lab over its pixels, each pixel then
// takes its centre's colour snapped to tenths, so the colouring screen's palette shows
// exactly these colours (two centres that snap alike become one).
#include "base/colour.h"

#include <vector>

namespace tessera {

// The choices the capture screen offers; 0 keeps the colours as photographed.
inline constexpr int kColourChoices[] = {0, 12, 24, 36};

// The pixels with at most k colours; k < 1 returns them as they are. Alpha is kept.
std::vector<Colour> reduceColours(const std::vector<Colour>& pixels, int k);

} // namespace tessera
