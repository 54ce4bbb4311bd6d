#pragma once
// The small picture the scripted cases colour, and where the view shows its cells.
#include "base/geometry.h"
#include "base/texture.h"
#include "json_reader.h"

#include <string>
#include <vector>

namespace tessera::test {

// Top row first. R red, B blue, G green, . blank. The scan starts at the bottom row, so
// red is colour 0, blue 1 and green 2, with 9, 9 and 2 cells.
inline const std::vector<std::string> kFixturePicture = {
    "..GG..",
    "BBBRRR",
    "RRRBBB",
    "RRRBBB",
};
inline constexpr int kFixtureWidth = 6, kFixtureHeight = 4;

// The colour picture, or the grey one (every cell the same grey).
TextureRef fixtureTexture(bool grey);

// The view and the picture's place in it, read from a dump.
struct Placement {
    float screenW = 0, screenH = 0, viewSize = 0;
    float picX = 0, picY = 0;

    static Placement fromDump(const JsonValue& dump);
    // The centre of cell (x, y) as a script point: "X Y", origin top left.
    std::string at(float x, float y) const;
    Vec2 point(float x, float y) const;
};

} // namespace tessera::test
