// The how-to-play card teaches the game's rule: the selected swatch's number is the number
// of every cell it colours. One tap, one hold-and-drag, one zoom, every loop.
#include "desktop/placeholder_video.h"
#include "desktop/tutorial_demo.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tessera {
namespace {

constexpr double kStep = 1.0 / 30;

TEST(TutorialDemo, ColoursOnlyCellsOfTheSelectedNumber) {
    std::set<std::pair<int, int>> seen;
    int tapped = 0, dragged = 0;
    for (double t = 0; t < TutorialDemo::kLoopSeconds; t += kStep) {
        const DemoMoment m = TutorialDemo::at(t);
        for (const DemoCell& c : m.coloured) {
            if (!seen.insert({c.col, c.row}).second) continue;
            EXPECT_EQ(TutorialDemo::numberAt(c.col, c.row), m.selected) << "at " << t << " s";
            (m.hold >= 1 ? dragged : tapped) += 1;
        }
    }
    EXPECT_EQ(tapped, 1);
    EXPECT_GE(dragged, 2);
}

TEST(TutorialDemo, SwitchesSwatchDragsPastAnotherNumberAndZooms) {
    bool both = false, zoomed = false, crossedOther = false;
    int selected = TutorialDemo::at(0).selected;
    for (double t = 0; t < TutorialDemo::kLoopSeconds; t += kStep) {
        const DemoMoment m = TutorialDemo::at(t);
        both = both || m.selected != selected;
        zoomed = zoomed || (m.zoom > 1.5f && m.secondFinger);
        if (m.hold >= 1 && m.finger) {
            const int col = static_cast<int>((m.finger->x - TutorialDemo::cellCentre(0, 0).x) / TutorialDemo::kCell + 0.5f);
            const int row = static_cast<int>((m.finger->y - TutorialDemo::cellCentre(0, 0).y) / TutorialDemo::kCell + 0.5f);
            crossedOther = crossedOther || TutorialDemo::numberAt(col, row) == 1 - m.selected;
        }
    }
    EXPECT_TRUE(both);
    EXPECT_TRUE(zoomed);
    EXPECT_TRUE(crossedOther);
    const DemoMoment start = TutorialDemo::at(TutorialDemo::kLoopSeconds); // the loop starts over
    EXPECT_TRUE(start.coloured.empty());
    EXPECT_EQ(start.zoom, 1);
}

// The frame's pixel at card position (x, y), origin top left.
Colour shownAt(const PlaceholderVideo& video, Vec2 at) {
    const Texture& t = *video.frame();
    return t.getPixel(static_cast<int>(at.x), t.height() - 1 - static_cast<int>(at.y));
}

int darkPixelsAround(const PlaceholderVideo& video, Vec2 centre) {
    int n = 0;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -9; dx <= 9; ++dx)
            n += shownAt(video, {centre.x + dx, centre.y + dy}).r < 0.4f;
    return n;
}

TEST(TutorialDemoVideo, DrawsNumbersOnUncolouredCellsAndTheColourOnceTapped) {
    PlaceholderVideo video;
    video.play();
    // The first cell the card colours is its only cell coloured by a tap.
    double tapAt = 0;
    while (TutorialDemo::at(tapAt).coloured.empty()) tapAt += kStep;
    const DemoCell cell = TutorialDemo::at(tapAt).coloured.front();
    const Vec2 centre = TutorialDemo::cellCentre(cell.col, cell.row);

    EXPECT_GT(darkPixelsAround(video, centre), 20); // its number
    video.advance(tapAt + kStep);
    EXPECT_EQ(darkPixelsAround(video, centre), 0);
    const Colour red = shownAt(video, {centre.x - 15, centre.y - 15});
    EXPECT_GT(red.r, 0.7f);
    EXPECT_LT(red.g, 0.4f);

    video.stop(); // rewinds
    EXPECT_GT(darkPixelsAround(video, centre), 20);
}

} // namespace
} // namespace tessera
