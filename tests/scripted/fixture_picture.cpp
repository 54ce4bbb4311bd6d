/*
 * Builds the test textures from the letter drawing and works out where a script must click to hit
 * a cell. The drawing lists its top row first, textures and cells count y from the bottom, and
 * script points count from the top, so y is turned round in both conversions.
 */
#include "fixture_picture.h"

#include <sstream>

namespace tessera::test {

namespace {

Colour cellColour(char c) {
    switch (c) {
    case 'R': return {1, 0, 0, 1};
    case 'B': return {0, 0, 1, 1};
    case 'G': return {0, 1, 0, 1};
    default: return Colour::clear();
    }
}

} // namespace

TextureRef fixtureTexture(bool grey) {
    auto texture = makeTexture(kFixtureWidth, kFixtureHeight);
    for (int y = 0; y < kFixtureHeight; ++y) {
        // Texture row 0 takes drawing row 3, the bottom one.
        const std::string& row = kFixturePicture[kFixtureHeight - 1 - y];
        for (int x = 0; x < kFixtureWidth; ++x) {
            const Colour c = cellColour(row[x]);
            texture->setPixel(x, y, grey && c.a > 0 ? Colour{0.63f, 0.63f, 0.63f, 1} : c);
        }
    }
    texture->apply();
    return texture;
}

Placement Placement::fromDump(const JsonValue& dump) {
    return {float(dump["screen"][0].number()), float(dump["screen"][1].number()),
            float(dump["orthographicSize"].number()), float(dump["picturePosition"][0].number()),
            float(dump["picturePosition"][1].number())};
}

Vec2 Placement::point(float x, float y) const {
    // viewSize is half the view's height in units: 800 pixels at size 4 give 100 per unit.
    const float perUnit = screenH / (2 * viewSize);
    const float wx = picX + x - kFixtureWidth * 0.5f + 0.5f;
    const float wy = picY + y - kFixtureHeight * 0.5f + 0.5f;
    return {screenW * 0.5f + wx * perUnit, screenH - (screenH * 0.5f + wy * perUnit)};
}

std::string Placement::at(float x, float y) const {
    const Vec2 p = point(x, y);
    std::ostringstream out;
    out << p.x << ' ' << p.y;
    return out.str();
}

} // namespace tessera::test
