/*
 * Measures a colour and grey texture pair and turns the results into text. The measuring pass
 * fills a PictureMeasure from the two textures alone; the rule check and the line builders read
 * only that struct, so they can run later and in any order. Path and title are not set by the
 * measuring: the caller fills them in, and the report and colour vision lines need them.
 */
#include "measure.h"

#include "base/lab.h"
#include "colour_vision.h"
#include "picture_maker.h"
#include "picture_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

namespace tessera::content {

namespace {

constexpr int kMinColours = 6;
constexpr int kMaxColours = 40;

// The stored byte must be the one that stands for k / 10, not merely one that rounds to it.
bool isExactTenth(float channel) {
    // Byte 128 reads as 0.502, rounds to 0.5, and tenthByte gives 128 again, so it passes; byte
    // 127 also rounds to 0.5 but is not 128, so it fails.
    const float rounded = roundColorToTenth({channel, 0, 0, 0}).r;
    return std::lround(channel * 255) == tenthByte(rounded);
}

// Text beyond 255 characters is cut off. The values go through C varargs, so strings must be
// passed as c_str().
std::string format(const char* pattern, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

} // namespace

PictureMeasure measure(const Texture& colour, const Texture& grey) {
    PictureMeasure m;
    m.width = colour.width();
    m.height = colour.height();
    m.pairSameSize = grey.width() == colour.width() && grey.height() == colour.height();
    m.exactTenths = true;
    std::unordered_map<Colour, int, ColourHash> counts;
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            const Colour c = colour.getPixel(x, y);
            if (c.a < 0.5f) continue;
            ++m.cells;
            // Numbered as the game numbers them: in the order the scan first meets them.
            if (++counts[roundColorToTenth(c)] == 1) m.palette.push_back(roundColorToTenth(c));
            // A cell with alpha from 0.5 up is counted, but anything short of full opacity clears
            // the flag for the whole picture.
            m.exactTenths = m.exactTenths && isExactTenth(c.r) && isExactTenth(c.g) && isExactTenth(c.b) && c.a == 1;
        }
    m.colours = static_cast<int>(counts.size());
    m.smallestColour = std::numeric_limits<int>::max();
    std::vector<Lab> labs;
    // The map's order is unspecified, which does not matter here because only minimums are taken
    // from it; the palette order comes from the scan above.
    for (const auto& [c, n] : counts) {
        m.smallestColour = std::min(m.smallestColour, n);
        labs.push_back(toLab({c.r, c.g, c.b, 1}));
    }
    // Without this a picture with no cells would keep the largest int and pass the check for cells
    // per colour.
    if (counts.empty()) m.smallestColour = 0;
    // Stays infinite with fewer than two colours, when there is no pair to compare.
    m.closestPair = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < labs.size(); ++i)
        for (std::size_t j = i + 1; j < labs.size(); ++j) m.closestPair = std::min(m.closestPair, deltaE(labs[i], labs[j]));
    return m;
}

std::string brokenRules(const PictureMeasure& m) {
    std::string broken;
    auto add = [&](const std::string& why) { broken += (broken.empty() ? "" : "; ") + why; };
    if (!m.pairSameSize) add("grey and colour pictures differ in size");
    if (std::min(m.width, m.height) < kMinSide || std::max(m.width, m.height) > kMaxSide)
        add(format("size %dx%d outside %d..%d", m.width, m.height, kMinSide, kMaxSide));
    if (m.colours < kMinColours || m.colours > kMaxColours)
        add(format("%d colours, outside %d..%d", m.colours, kMinColours, kMaxColours));
    if (m.smallestColour < kMinCellsPerColour) add(format("a colour of only %d cells", m.smallestColour));
    if (m.colours > 1 && m.closestPair < kMinColourDistance) add(format("two colours only dE %.1f apart", m.closestPair));
    if (!m.exactTenths) add("a cell colour that is not an exact tenth");
    return broken;
}

std::string reportLine(const PictureMeasure& m) {
    // Made into text first so that the %5s column can hold either a number or the dash.
    const std::string closest = m.colours > 1 ? format("%.1f", m.closestPair) : std::string("-");
    return format("%-16s %2dx%-2d cells %4d  colours %2d  smallest %3d  closest dE %5s  %s", m.path.c_str(), m.width,
                  m.height, m.cells, m.colours, m.smallestColour, closest.c_str(), m.title.c_str());
}

std::string summaryLine(const std::vector<PictureMeasure>& all) {
    if (all.empty()) return "0 pictures";
    int minSide = kMaxSide * 2, maxSide = 0, minColours = 1 << 30, maxColours = 0, smallest = 1 << 30;
    float closest = std::numeric_limits<float>::infinity();
    for (const auto& m : all) {
        minSide = std::min({minSide, m.width, m.height});
        maxSide = std::max({maxSide, m.width, m.height});
        minColours = std::min(minColours, m.colours);
        maxColours = std::max(maxColours, m.colours);
        smallest = std::min(smallest, m.smallestColour);
        closest = std::min(closest, m.closestPair);
    }
    // Rounded down, so the line never claims more than holds.
    return format("%zu pictures, sizes %d..%d, colours %d..%d, smallest colour >= %d cells, closest pair dE >= %.1f",
                  all.size(), minSide, maxSide, minColours, maxColours, smallest, std::floor(closest * 10) / 10);
}

std::string colourVisionLine(const std::vector<PictureMeasure>& all) {
    std::string pictures;
    for (const auto& m : all) {
        const std::string pairs = describePairs(confusedPairs(m.palette));
        if (pairs.empty()) continue;
        pictures += (pictures.empty() ? "" : "; ") + m.path + " " + pairs;
    }
    // The list of pictures is joined on after format returns, so its length is not bound by the
    // buffer there.
    return format("Colour vision (Machado et al. 2009, full deuteranopia and protanopia, dE < %.0f): ", kConfusedBelow) +
           (pictures.empty() ? std::string("no palette pair is hard to tell apart") : pictures);
}

} // namespace tessera::content
