/*
 * Paints the tutorial card on the CPU into one texture, at 30 steps a second. advance adds to the
 * clock while playing; draw folds the clock into the loop, asks TutorialDemo for that moment's
 * state and repaints the whole card through Canvas. Background, picture, palette and fingers are
 * painted in that order, since later pixels cover earlier ones. A step that is already on the
 * texture is not painted again.
 */
#include "desktop/placeholder_video.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tessera {
namespace {

constexpr int kSteps = 30; // drawn steps a second
constexpr float kClipBottom = 350; // the picture's zoom stays above the palette

// Colour numbers as the game shows them: 0 the heart's rim, 1 its inside.
Colour colourOf(int number) { return number == 0 ? Colour::rgb(214, 64, 84) : Colour::rgb(246, 150, 160); }
const Colour kPaper = Colour::rgb(250, 247, 240);
const Colour kGridLine = Colour::rgb(200, 196, 190);
const Colour kUncoloured = Colour::rgb(236, 236, 236);
const Colour kOfSelected = Colour::rgb(206, 206, 206); // the selected number's cells, as the highlight marks them
const Colour kDigit = Colour::rgb(60, 60, 60);

// 5 x 7 digits, top row first, a bit per column (most significant = left).
constexpr std::array<std::array<std::uint8_t, 7>, 2> kDigits = {{
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
}};

// Drawing in card pixels with the origin top left, straight into the texture's RGBA bytes
// (whose rows count from the bottom): a frame is drawn many times a second.
struct Canvas {
    // Held by reference: a canvas must not outlive its texture, and its const methods still write
    // to it.
    Texture& t;
    // The first row from the top that is no longer drawn; with 350, row 349 is the last one
    // painted.
    float clipBottom = TutorialDemo::kHeight;

    struct Rgba {
        std::uint8_t r, g, b, a;
    };
    // Values outside 0..1 are clamped before rounding, so the cast cannot wrap: 0.45 gives 115 and
    // 1.7 gives 255.
    static std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
    static Rgba rgba(Colour c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

    void put(int x, int y, Rgba c) const {
        // Pixels outside the texture or below the clip are dropped here, so the shapes can run
        // over the edges without checks of their own.
        if (x < 0 || x >= t.width() || y < 0 || y >= t.height() || y >= clipBottom) return;
        // Row 0 at the top is stored last: in a texture 100 high, y = 0 goes to stored row 99.
        std::uint8_t* p = &t.mutableBytes()[(static_cast<std::size_t>(t.height() - 1 - y) * t.width() + x) * 4];
        if (c.a == 255) {
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            return;
        }
        // Mixes with what is there and leaves the pixel opaque. Red 74 at alpha 115 over 250 gives
        // (74 * 115 + 250 * 140) / 255 = 170.
        const int a = c.a, keep = 255 - c.a;
        p[0] = static_cast<std::uint8_t>((c.r * a + p[0] * keep) / 255);
        p[1] = static_cast<std::uint8_t>((c.g * a + p[1] * keep) / 255);
        p[2] = static_cast<std::uint8_t>((c.b * a + p[2] * keep) / 255);
        p[3] = 255;
    }
    // Fills the whole buffer regardless of clipBottom, and opaque whatever the colour's alpha, so
    // no pixel of the previous step remains.
    void clear(Colour colour) const {
        const Rgba c = rgba(colour);
        auto bytes = t.mutableBytes();
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
            bytes[i] = c.r;
            bytes[i + 1] = c.g;
            bytes[i + 2] = c.b;
            bytes[i + 3] = 255;
        }
    }
    // Both ends are floored, so rectangles that share an edge meet without a gap or an overlap:
    // 10.4 to 13.8 fills columns 10 to 12, and a neighbour starting at 13.8 begins at 13. One that
    // crosses no whole pixel boundary draws nothing.
    void rect(float x0, float y0, float w, float h, Colour colour) const {
        const Rgba c = rgba(colour);
        for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::floor(y0 + h)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::floor(x0 + w)); ++x) put(x, y, c);
    }
    // With `inner` at 0 or above this is a ring between the two radii. The default -1 makes inner2
    // negative, which no squared distance falls below, so the disc is full.
    void disc(Vec2 centre, float r, Colour colour, float inner = -1) const {
        const Rgba c = rgba(colour);
        const float outer2 = r * r, inner2 = inner < 0 ? -1 : inner * inner;
        for (int y = static_cast<int>(centre.y - r); y <= static_cast<int>(centre.y + r); ++y)
            for (int x = static_cast<int>(centre.x - r); x <= static_cast<int>(centre.x + r); ++x) {
                const float d2 = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
                if (d2 <= outer2 && d2 >= inner2) put(x, y, c);
            }
    }
    // n must be 0 or 1, the two digits in the table. `dot` is the side of one font pixel; half of
    // 5 and half of 7 dots put the glyph's middle on centre.
    void digit(int n, Vec2 centre, float dot, Colour c) const {
        const auto& rows = kDigits[static_cast<std::size_t>(n)];
        const float left = centre.x - 2.5f * dot, top = centre.y - 3.5f * dot;
        // The mask starts at 0x10, the highest of the five column bits, and moves right with col.
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[static_cast<std::size_t>(row)] & (0x10 >> col)) rect(left + col * dot, top + row * dot, dot, dot, c);
    }
};

bool isColoured(const DemoMoment& m, int col, int row) {
    return std::any_of(m.coloured.begin(), m.coloured.end(), [&](DemoCell c) { return c.col == col && c.row == row; });
}

void drawPicture(const Canvas& canvas, const DemoMoment& m) {
    const Vec2 centre = TutorialDemo::pictureCentre();
    const float cell = TutorialDemo::kCell * m.zoom;
    for (int row = 0; row < TutorialDemo::kRows; ++row)
        for (int col = 0; col < TutorialDemo::kCols; ++col) {
            const Vec2 at = TutorialDemo::cellCentre(col, row);
            // Scales the cell's distance from the picture's centre: at zoom 2, a cell 30 to the
            // right of it is drawn 60 to the right.
            const Vec2 c{centre.x + (at.x - centre.x) * m.zoom, centre.y + (at.y - centre.y) * m.zoom};
            const int number = TutorialDemo::numberAt(col, row);
            // The full cell is painted in the line colour and the fill is inset by one pixel a
            // side, so neighbours together show a line about two pixels wide at any zoom.
            canvas.rect(c.x - cell / 2, c.y - cell / 2, cell, cell, kGridLine);
            Colour shown = Colour::white();
            // A negative number is a cell outside the drawing: it stays white and gets no digit.
            // For the others, being coloured takes precedence over belonging to the selected
            // number.
            if (number >= 0) shown = isColoured(m, col, row) ? colourOf(number) : number == m.selected ? kOfSelected : kUncoloured;
            canvas.rect(c.x - cell / 2 + 1, c.y - cell / 2 + 1, cell - 2, cell - 2, shown);
            if (number >= 0 && !isColoured(m, col, row)) canvas.digit(number, c, 3.4f * m.zoom, kDigit);
        }
}

// Each swatch carries its number; the one in use stands in a dark ring.
void drawPalette(const Canvas& canvas, const DemoMoment& m) {
    for (int number = 0; number < 2; ++number) {
        const Vec2 c = TutorialDemo::swatchCentre(number);
        // Painted first and 6 pixels larger, so the swatch on top leaves just the ring showing.
        if (number == m.selected) canvas.disc(c, TutorialDemo::kSwatchRadius + 6, Colour::rgb(60, 60, 60));
        canvas.disc(c, TutorialDemo::kSwatchRadius, colourOf(number));
        canvas.digit(number, c, 5, number == 0 ? Colour::white() : Colour::black());
    }
}

void drawFinger(const Canvas& canvas, Vec2 at, bool pressed, float hold) {
    // The ring grows with the hold but stays 4 pixels wide: at 0.5 its radii are 19 and 23. It is
    // centred on the touched point itself, while the fingertip is drawn slightly off it.
    if (hold > 0) canvas.disc(at, 16 + 14 * hold, Colour{0.29f, 0.56f, 0.89f, 0.45f}, 12 + 14 * hold);
    // A pressed finger is smaller and its shadow fainter, which reads as being closer to the card.
    const float r = pressed ? 13.0f : 16.0f;
    canvas.disc({at.x + 6, at.y + 8}, r + 2, Colour{0.1f, 0.1f, 0.1f, pressed ? 0.2f : 0.35f});
    canvas.disc({at.x + 3, at.y + 4}, r, Colour::rgb(255, 224, 189));
}

} // namespace

PlaceholderVideo::PlaceholderVideo() : frame_(makeTexture(kWidth, kHeight)) {
    frame_->filterMode = FilterMode::Bilinear;
    // Paints the first step at once, so frame() has a picture before play. drawnStep_ starts at
    // -1, which no step equals, so this call is not skipped.
    draw();
}

void PlaceholderVideo::play() { playing_ = true; }

void PlaceholderVideo::stop() {
    playing_ = false;
    // Reset before drawing, so the card returns to step 0.
    time_ = 0;
    draw();
}

void PlaceholderVideo::advance(double seconds) {
    if (!playing_) return;
    // The clock is not wrapped here: time() goes on growing over the loops, and draw takes the
    // remainder.
    time_ += seconds;
    draw();
}

void PlaceholderVideo::draw() {
    // The cast rounds down to a whole step: 0.51 s into the loop is 15.3, so step 15.
    const int step = static_cast<int>(std::fmod(time_, TutorialDemo::kLoopSeconds) * kSteps);
    if (step == drawnStep_) return;
    drawnStep_ = step;
    // The moment comes from the step and not from the exact time, so a step shows the same picture
    // in each loop.
    const DemoMoment m = TutorialDemo::at(static_cast<double>(step) / kSteps);
    Texture& t = *frame_;
    const Canvas card{t};
    card.clear(kPaper);
    // Only the picture gets the clipped canvas; the palette and the fingers may use the whole
    // card.
    drawPicture(Canvas{t, kClipBottom}, m);
    drawPalette(card, m);
    if (m.finger) drawFinger(card, *m.finger, m.pressed, m.hold);
    if (m.secondFinger) drawFinger(card, *m.secondFinger, m.pressed, 0);
    t.apply();
}

} // namespace tessera
