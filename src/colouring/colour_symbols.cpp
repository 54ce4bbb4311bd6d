#include "colouring/colour_symbols.h"

#include "base/utf8_text.h"

#include <array>

namespace tessera {

namespace {

// circle, square, star, heart, triangle (play), bolt, leaf, moon, sun, cloud, drop, flag,
// bell, music, snowflake, tree, paw, anchor, puzzle piece, diamond, bookmark, trophy,
// umbrella, key, plane, car, bug, fire, magnet, gift, cube, shield, flask, cup, rocket,
// lemon, ball, gamepad, plus, asterisk, target, globe, lock, pencil, wrench, scissors,
// paper plane, tag
constexpr std::array<char32_t, 48> kSymbols{
    0xF111, 0xF0C8, 0xF005, 0xF004, 0xF04B, 0xF0E7, 0xF06C, 0xF186, 0xF185, 0xF0C2, 0xF043, 0xF024,
    0xF0F3, 0xF001, 0xF2DC, 0xF1BB, 0xF1B0, 0xF13D, 0xF12E, 0xF219, 0xF02E, 0xF091, 0xF0E9, 0xF084,
    0xF072, 0xF1B9, 0xF188, 0xF06D, 0xF076, 0xF06B, 0xF1B2, 0xF132, 0xF0C3, 0xF0F4, 0xF135, 0xF094,
    0xF1E3, 0xF11B, 0xF067, 0xF069, 0xF140, 0xF0AC, 0xF023, 0xF040, 0xF0AD, 0xF0C4, 0xF1D8, 0xF02B};

} // namespace

char32_t colourSymbol(int colourNumber) {
    const int n = static_cast<int>(kSymbols.size());
    return kSymbols[static_cast<std::size_t>(((colourNumber % n) + n) % n)];
}

std::string colourSymbolText(int colourNumber) { return utf8Encode(colourSymbol(colourNumber)); }

int colourSymbolCount() { return static_cast<int>(kSymbols.size()); }

} // namespace tessera
