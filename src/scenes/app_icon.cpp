#include "scenes/app_icon.h"

#include <array>

namespace tessera {

namespace {

constexpr int kSide = 32;
constexpr int kTile = 12, kGap = 2, kBorder = 3;

// Rows top first: '#' a bristle of the brush, '|' its handle, '.' the dark tile.
constexpr std::array<const char*, kTile> kBrush{{
    "..........##",
    ".........###",
    "........###.",
    ".......###..",
    "......###...",
    ".....|##....",
    "....|||.....",
    "...|||......",
    "..|||.......",
    ".|||........",
    ".||.........",
    "............",
}};

} // namespace

// Three coloured tiles and a dark one with the brush, on the paper, as on the home screen.
TextureRef appIconPicture() {
    constexpr Colour kPaper{0.96f, 0.95f, 0.93f, 1}, kDark{0.16f, 0.17f, 0.2f, 1};
    constexpr Colour kBristle{1, 1, 1, 1}, kHandle{0.95f, 0.55f, 0.35f, 1};
    constexpr std::array<Colour, 3> kTiles{{{0.29f, 0.56f, 0.89f, 1}, {0.95f, 0.55f, 0.35f, 1}, {0.45f, 0.75f, 0.45f, 1}}};
    TextureRef icon = makeTexture(kSide, kSide);
    icon->filterMode = FilterMode::Point;
    icon->fill(kPaper);
    for (int t = 0; t < 4; ++t) {
        const int left = kBorder + (t % 2) * (kTile + kGap);
        const int top = kBorder + (t / 2) * (kTile + kGap); // from the top row
        for (int row = 0; row < kTile; ++row)
            for (int col = 0; col < kTile; ++col) {
                Colour c = t < 3 ? kTiles[t] : kDark;
                if (t == 3 && kBrush[row][col] == '#') c = kBristle;
                if (t == 3 && kBrush[row][col] == '|') c = kHandle;
                icon->setPixel(left + col, kSide - 1 - (top + row), c);
            }
    }
    icon->apply();
    return icon;
}

} // namespace tessera
