/*
 * Converts sRGB colours to Lab and back through linear light and XYZ, and groups Lab points with
 * k-means. toLab and fromLab run the same steps in opposite order. kMeansLab takes its first
 * centres from farthestPointStart, then repeats two steps: assign each point through nearestLab,
 * and move each centre to the mean of its points. Nothing here is random or shared between calls.
 */
#include "base/lab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tessera {

namespace {

// XYZ of the white point, equal to the row sums of the matrix in toLab. Dividing by it brings
// white to x = y = z = 1, which gives l = 100 and a = b = 0.
constexpr float kWhiteX = 0.95047f, kWhiteY = 1.0f, kWhiteZ = 1.08883f;

float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float toSrgb(float c) {
    // Lab reaches colours that sRGB cannot show; their channels are cut to the nearest end of the
    // range.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// The two branches of labF meet here: the cube root of 216/24389 is 6/29, and the straight part
// gives (8 + 16) / 116, also 6/29.
constexpr float kEpsilon = 216.0f / 24389.0f;
constexpr float kKappa = 24389.0f / 27.0f;

float labF(float t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116; }
float labFInverse(float f) {
    const float cube = f * f * f;
    return cube > kEpsilon ? cube : (116 * f - 16) / kKappa;
}

} // namespace

Lab toLab(const Colour& c) {
    const float r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / kWhiteX;
    const float y = (0.2126729f * r + 0.7151522f * g + 0.0721750f * b) / kWhiteY;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / kWhiteZ;
    const float fx = labF(x), fy = labF(y), fz = labF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Colour fromLab(const Lab& lab) {
    const float fy = (lab.l + 16) / 116;
    const float fx = fy + lab.a / 500;
    const float fz = fy - lab.b / 200;
    const float x = labFInverse(fx) * kWhiteX, y = labFInverse(fy) * kWhiteY, z = labFInverse(fz) * kWhiteZ;
    const float r = 3.2404542f * x - 1.5371385f * y - 0.4985314f * z;
    const float g = -0.9692660f * x + 1.8760108f * y + 0.0415560f * z;
    const float b = 0.0556434f * x - 0.2040259f * y + 1.0572252f * z;
    return {toSrgb(r), toSrgb(g), toSrgb(b), 1};
}

float deltaE(const Lab& x, const Lab& y) {
    const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

// An empty list gives 0, which is then no valid index, so callers pass at least one centre.
int nearestLab(const Lab& point, const std::vector<Lab>& centres) {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(centres.size()); ++i)
        if (const float d = deltaE(point, centres[i]); d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    return best;
}

namespace {

// Farthest-point start: deterministic, and it gives small bright details (eyes,
// highlights) a centre of their own instead of losing them to the big areas.
std::vector<Lab> farthestPointStart(const std::vector<Lab>& points, int k) {
    Lab mean;
    for (const Lab& p : points) {
        mean.l += p.l;
        mean.a += p.a;
        mean.b += p.b;
    }
    const float n = static_cast<float>(points.size());
    // The first centre is the real point closest to the mean, so the start holds input points
    // only.
    std::vector<Lab> centres{points[nearestLab({mean.l / n, mean.a / n, mean.b / n}, points)]};
    std::vector<float> distance(points.size(), std::numeric_limits<float>::max());
    while (static_cast<int>(centres.size()) < k) {
        std::size_t farthest = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // distance[i] already covers the earlier centres, so comparing with the newest one is
            // enough.
            distance[i] = std::min(distance[i], deltaE(points[i], centres.back()));
            if (distance[i] > distance[farthest]) farthest = i;
        }
        // Every point now coincides with a centre. Points of two distinct colours with k = 8 end
        // here with two centres, not with duplicates.
        if (distance[farthest] <= 0) break;
        centres.push_back(points[farthest]);
    }
    return centres;
}

} // namespace

std::vector<Lab> kMeansLab(const std::vector<Lab>& points, int k, int rounds) {
    if (points.empty() || k < 1) return {};
    std::vector<Lab> centres = farthestPointStart(points, k);
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::array<double, 4>> sums(centres.size(), {0, 0, 0, 0});
        for (const Lab& p : points) {
            auto& s = sums[nearestLab(p, centres)];
            s[0] += p.l;
            s[1] += p.a;
            s[2] += p.b;
            s[3] += 1;
        }
        std::vector<Lab> next;
        // Skipping an empty centre also avoids a division by zero. At least one centre survives
        // each round, because every point was counted somewhere.
        for (const auto& s : sums)
            if (s[3] > 0) next.push_back({float(s[0] / s[3]), float(s[1] / s[3]), float(s[2] / s[3])});
        centres = std::move(next);
    }
    return centres;
}

} // namespace tessera
