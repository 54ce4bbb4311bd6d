/*
 * Computes the whole state of the how-to-play animation from a time alone. The at function keeps
 * nothing between calls: it wraps the time into the loop, then works through the script's stages,
 * adding coloured cells, finger positions and zoom for that instant. Moments can therefore be
 * asked for in any order, and the picture is blank again when the loop restarts.
 */
#include "desktop/tutorial_demo.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

// A heart: 0 its rim, 1 its inside.
constexpr std::array<const char*, TutorialDemo::kRows> kPicture = {
    ".00.00.", "0110110", "0111110", ".01110.", "..010..", "...0...",
};

constexpr DemoCell kTapped{1, 0};
constexpr int kDragRow = 1;
constexpr int kDragFrom = 1, kDragTo = 5; // crosses the rim cell at column 3

// The script, in seconds.
constexpr double kToCell = 0.5, kTap = 1.3, kToSwatch = 1.7, kPick = 2.5, kToRow = 2.9, kPress = 3.6;
// The finger rests at the end of the row from kDragEnd to kLift, still pressed.
constexpr double kHeld = 4.1, kDragEnd = 5.6, kLift = 5.9, kSpreadStart = 6.6, kSpreadEnd = 7.6;
constexpr double kZoomedUntil = 8.4, kPinchEnd = 9.2;
constexpr float kZoomed = 1.7f;
constexpr float kTop = 30; // the picture's top edge in the card

// Smoothstep easing: t = 0.25 covers only about 0.16 of the way, while 0.5 covers exactly half.
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = t * t * (3 - 2 * t); // eased, as a hand moves
    return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
}

float share(double t, double from, double to) { return static_cast<float>(std::clamp((t - from) / (to - from), 0.0, 1.0)); }

Vec2 rest() { return {TutorialDemo::kWidth * 0.5f, TutorialDemo::kHeight - 20.0f}; }

} // namespace

int TutorialDemo::numberAt(int col, int row) {
    if (col < 0 || row < 0 || col >= kCols || row >= kRows) return -1;
    const char c = kPicture[row][col];
    return c == '.' ? -1 : c - '0';
}

// The 7 columns of 48 take 336 of 410 pixels, leaving 37 on each side, so cell (0, 0) is centred
// at (61, 54).
Vec2 TutorialDemo::cellCentre(int col, int row) {
    const float left = (kWidth - kCols * kCell) * 0.5f, top = kTop;
    return {left + (col + 0.5f) * kCell, top + (row + 0.5f) * kCell};
}

Vec2 TutorialDemo::pictureCentre() { return {kWidth * 0.5f, kTop + kRows * kCell * 0.5f}; }

Vec2 TutorialDemo::swatchCentre(int number) { return {kWidth * 0.5f + (number == 0 ? -55.0f : 55.0f), 405}; }

DemoMoment TutorialDemo::at(double seconds) {
    const double t = std::fmod(std::max(0.0, seconds), kLoopSeconds);
    DemoMoment m;
    const Vec2 tapped = cellCentre(kTapped.col, kTapped.row);
    const Vec2 dragFrom = cellCentre(kDragFrom, kDragRow), dragTo = cellCentre(kDragTo, kDragRow);

    // One tap on a cell of the selected number.
    if (t >= kTap) m.coloured.push_back(kTapped);
    if (t < kTap) {
        // The finger arrives 0.2 s before the tap and goes down 0.15 s before it, so it is seen to
        // stop before pressing.
        m.finger = lerp(rest(), tapped, share(t, kToCell, kTap - 0.2));
        m.pressed = t >= kTap - 0.15;
    } else if (t < kPick) {
        m.finger = lerp(tapped, swatchCentre(1), share(t, kToSwatch, kPick - 0.2));
        m.pressed = t >= kPick - 0.15;
    }
    // The other swatch, then a still press that turns into hold-to-paint and a drag.
    if (t >= kPick) m.selected = 1;
    if (t >= kPick && t < kPress) {
        m.finger = lerp(swatchCentre(1), dragFrom, share(t, kToRow, kPress));
    } else if (t >= kPress && t < kLift) {
        m.pressed = true;
        m.hold = share(t, kPress, kHeld);
        m.finger = lerp(dragFrom, dragTo, share(t, kHeld, kDragEnd));
    }
    if (t >= kHeld) {
        // Progress along the row in cells; once the finger lifts, the full length counts, so the
        // painted cells stay until the loop ends.
        const float reached = m.finger && t < kLift ? (m.finger->x - dragFrom.x) / kCell : kDragTo - kDragFrom;
        // The half cell colours a cell as the finger crosses its near edge: at 1.5 cells
        // travelled, column 3 is reached, but its number is 0 and it is skipped.
        for (int col = kDragFrom; col <= kDragTo && col - kDragFrom <= reached + 0.5f; ++col)
            if (numberAt(col, kDragRow) == m.selected) m.coloured.push_back({col, kDragRow});
    }
    // Two fingers spread apart to zoom in, then pinch back.
    if (t >= kSpreadStart - 0.4 && t < kPinchEnd + 0.3) {
        // Runs from 0 to 1 while spreading, stays at 1 until kZoomedUntil, then falls back to 0;
        // zoom and finger distance both follow it, so they move together.
        const float out = t < kZoomedUntil ? share(t, kSpreadStart, kSpreadEnd) : 1 - share(t, kZoomedUntil, kPinchEnd);
        m.zoom = 1 + (kZoomed - 1) * out;
        const Vec2 c = pictureCentre();
        const float reach = 30 + 70 * out;
        m.finger = Vec2{c.x + reach, c.y + reach * 0.6f};
        m.secondFinger = Vec2{c.x - reach, c.y - reach * 0.6f};
        m.pressed = t >= kSpreadStart && t < kPinchEnd;
    }
    return m;
}

} // namespace tessera
