#pragma once
// What the how-to-play card shows at a moment of its loop: a little numbered picture, two
// numbered swatches, and a finger that taps one cell, switches colour, holds and drags over
// a row, then spreads two fingers to zoom. Only cells whose number is the selected swatch's
// are ever coloured, as in the game; a crossed cell of the other number stays grey.
#include "base/geometry.h"

#include <array>
#include <optional>
#include <vector>

namespace tessera {

struct DemoCell {
    int col = 0, row = 0; // row 0 at the top
};

struct DemoMoment {
    int selected = 0;                  // the swatch in use: colour number 0 or 1
    std::vector<DemoCell> coloured;    // cells coloured so far, in order
    std::optional<Vec2> finger;        // the pointer, in card pixels (origin top left)
    std::optional<Vec2> secondFinger;  // the other finger of the zoom
    bool pressed = false;              // the finger is down
    float hold = 0;                    // 0..1: how far a still press has come to hold-to-paint
    float zoom = 1;                    // the picture's scale around its centre
};

class TutorialDemo {
public:
    static constexpr int kCols = 7, kRows = 6;
    static constexpr int kWidth = 410, kHeight = 480; // the shape of the tutorial panel's screen
    static constexpr float kCell = 48;
    static constexpr double kLoopSeconds = 10;

    // -1 for a blank cell, else its colour number.
    static int numberAt(int col, int row);
    // The centre of a cell, and of a swatch, in card pixels at zoom 1.
    static Vec2 cellCentre(int col, int row);
    static Vec2 swatchCentre(int number);
    static Vec2 pictureCentre();
    static constexpr float kSwatchRadius = 36;

    // The moment at `seconds` into the loop (taken modulo its length).
    static DemoMoment at(double seconds);
};

} // namespace tessera
