#include "desktop/placeholder_video.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

constexpr int kGrid = 6;
constexpr int kCell = 44;
constexpr int kSteps = 12; // drawn steps a second

// The little picture: a heart in two colours on white.
constexpr char kPicture[kGrid][kGrid + 1] = {
    ".AA.AA", "ABBABB", "ABBBBA", ".ABBA.", "..AA..", "......",
};

Colour colourOf(char c) {
    if (c == 'A') return Colour::rgb(214, 64, 84);
    if (c == 'B') return Colour::rgb(246, 150, 160);
    return Colour::white();
}

void fillRect(Texture& t, int x0, int y0, int w, int h, Colour c) {
    for (int y = std::max(0, y0); y < std::min(t.height(), y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(t.width(), x0 + w); ++x) t.setPixel(x, y, c);
}

void fillDisc(Texture& t, int cx, int cy, int r, Colour c) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) t.setPixel(x, y, c);
}

} // namespace

PlaceholderVideo::PlaceholderVideo() : frame_(makeTexture(kWidth, kHeight)) {
    frame_->filterMode = FilterMode::Bilinear;
    draw();
}

void PlaceholderVideo::play() { playing_ = true; }

void PlaceholderVideo::stop() {
    playing_ = false;
    time_ = 0;
    draw();
}

void PlaceholderVideo::advance(double seconds) {
    if (!playing_) return;
    time_ += seconds;
    draw();
}

void PlaceholderVideo::draw() {
    int step = static_cast<int>(std::fmod(time_, kLoopSeconds) * kSteps);
    if (step == drawnStep_) return;
    drawnStep_ = step;
    Texture& t = *frame_;
    t.fill(Colour::rgb(250, 247, 240));
    // Rows are counted from the bottom: the picture sits in the upper half, the palette below.
    const int left = (kWidth - kGrid * kCell) / 2, top = kHeight - 40;
    const int cellsDone = step * kGrid * kGrid / static_cast<int>(kLoopSeconds * kSteps);
    int index = 0, fingerX = 0, fingerY = 0;
    for (int row = 0; row < kGrid; ++row)
        for (int col = 0; col < kGrid; ++col, ++index) {
            int x = left + col * kCell, y = top - (row + 1) * kCell;
            char c = kPicture[row][col];
            Colour shown = index < cellsDone ? colourOf(c) : (c == '.' ? Colour::white() : Colour::rgb(220, 220, 220));
            fillRect(t, x, y, kCell, kCell, Colour::rgb(200, 196, 190));
            fillRect(t, x + 1, y + 1, kCell - 2, kCell - 2, shown);
            if (index == cellsDone) fingerX = x + kCell / 2, fingerY = y + kCell / 2;
        }
    // The palette: two round buttons, the one in use raised by a ring.
    const bool second = cellsDone >= kGrid * kGrid / 2;
    for (int i = 0; i < 2; ++i) {
        int cx = kWidth / 2 + (i == 0 ? -50 : 50), cy = 80;
        if (i == static_cast<int>(second)) fillDisc(t, cx, cy, 38, Colour::rgb(60, 60, 60));
        fillDisc(t, cx, cy, 33, colourOf(i == 0 ? 'A' : 'B'));
    }
    if (cellsDone < kGrid * kGrid) {
        fillDisc(t, fingerX + 8, fingerY - 14, 17, Colour{0.1f, 0.1f, 0.1f, 0.35f});
        fillDisc(t, fingerX + 5, fingerY - 10, 15, Colour::rgb(255, 224, 189));
    }
    t.apply();
}

} // namespace tessera
