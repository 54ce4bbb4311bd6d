#pragma once
// CIE Lab (D65) for judging how far apart two colours look (CIE76 distance), and the
// k-means in Lab that both the content tool and the photo capture reduce colours with.
#include "base/colour.h"

#include <vector>

namespace tessera {

struct Lab {
    float l = 0, a = 0, b = 0;
};

Lab toLab(const Colour& srgb);
Colour fromLab(const Lab& lab); // alpha 1, channels clamped to 0..1
float deltaE(const Lab& x, const Lab& y);

// The index of the centre closest to `point` (the first of equals).
int nearestLab(const Lab& point, const std::vector<Lab>& centres);

// At most k centres: farthest-point initial centres, then a fixed number of rounds, so
// the same points always give the same centres. Centres that lose all points are dropped.
inline constexpr int kKMeansRounds = 20;
std::vector<Lab> kMeansLab(const std::vector<Lab>& points, int k, int rounds = kKMeansRounds);

} // namespace tessera
