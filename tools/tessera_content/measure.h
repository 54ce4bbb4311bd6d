#pragma once
// What the game will see of a picture pair, measured on the decoded PNG files with the
// game's own tenth rounding, and the rules every built-in picture must keep.
#include "base/texture.h"

#include <string>
#include <vector>

namespace tessera::content {

struct PictureMeasure {
    std::string path;  // "List/c/Color/m"
    std::string title;
    int width = 0, height = 0;
    bool pairSameSize = false;
    int cells = 0;
    int colours = 0;
    int smallestColour = 0;     // cells of the least used colour
    float closestPair = 0;      // CIE76 delta E of the two nearest colours
    bool exactTenths = false;   // every cell byte decodes to an exact tenth
    std::vector<Colour> palette; // tenth-rounded, in the game's colour-number order
};

PictureMeasure measure(const Texture& colour, const Texture& grey);

// Empty when the picture keeps every rule, otherwise what it breaks.
std::string brokenRules(const PictureMeasure& m);

std::string reportLine(const PictureMeasure& m);
// "83 pictures, sizes 28..56, colours 7..21, smallest colour >= 4 cells, closest pair dE >= 12.1"
std::string summaryLine(const std::vector<PictureMeasure>& all);
// The palette pairs a player with deuteranopia or protanopia would hardly tell apart,
// picture by picture: "Colour vision (...): List/0/Color/3 2-5 deut.; ..." on one line.
std::string colourVisionLine(const std::vector<PictureMeasure>& all);

} // namespace tessera::content
