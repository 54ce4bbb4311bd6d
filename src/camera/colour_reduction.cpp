/*
 * Clusters the pixels in Lab space and repaints each in its cluster's rounded colour, keeping
 * their order and number.
 */
#include "camera/colour_reduction.h"

#include "base/lab.h"

namespace tessera {

std::vector<Colour> reduceColours(const std::vector<Colour>& pixels, int k) {
    if (k < 1 || pixels.empty()) return pixels;
    std::vector<Lab> points;
    points.reserve(pixels.size());
    for (const Colour& c : pixels) points.push_back(toLab(c));
    const std::vector<Lab> centres = kMeansLab(points, k);
    std::vector<Colour> palette;
    palette.reserve(centres.size());
    for (const Lab& centre : centres) palette.push_back(roundColorToTenth(fromLab(centre)));

    std::vector<Colour> out(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The palette follows the order of the centres, so one index serves both; matching uses
        // the centres before rounding.
        out[i] = palette[nearestLab(points[i], centres)];
        out[i].a = pixels[i].a;
    }
    return out;
}

} // namespace tessera
