/*
 * Blends and lays out images pixel by pixel in straight-alpha floats, and converts between them
 * and bottom-up textures. The tile and backdrop makers first paint a face whose shape and smooth
 * edge come from one signed distance function, then place the picture on it with drawScaled. That
 * function enlarges by repeating whole pixels and blends each one over the canvas, so transparent
 * parts of a picture let the face show. The contact sheet uses it too, on plain grey cells.
 */
#include "compose.h"

#include <algorithm>
#include <cmath>

namespace tessera::content {

namespace {

Rgba over(const Rgba& top, const Rgba& under) {
    // Colours are weighted by alpha and divided by the joint alpha to stay straight: two layers of
    // alpha 0.5 give 0.75, with the top one counting for 0.5 / 0.75, or two thirds. Where both are
    // fully transparent there is nothing to divide by, hence the early return.
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

Rgba lighten(const Rgba& c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Rgba darken(const Rgba& c, float amount) { return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a}; }

// Signed distance from a point to a rounded rectangle (negative inside).
float roundedBoxDistance(float x, float y, float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    // The box is shrunk by the radius, and the radius is subtracted again at the end, which rounds
    // the corners. A square whose radius is half its side shrinks to a point, so the same formula
    // gives a disc.
    const float qx = std::abs(x - cx) - ((right - left) / 2 - radius);
    const float qy = std::abs(y - cy) - ((bottom - top) / 2 - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

} // namespace

RgbaImage fromTexture(const Texture& texture) {
    RgbaImage image(texture.width(), texture.height());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Colour c = texture.getPixel(x, image.height - 1 - y);
            image.at(x, y) = {c.r, c.g, c.b, c.a};
        }
    return image;
}

TextureRef toTexture(const RgbaImage& image) {
    auto texture = makeTexture(image.width, image.height, TextureFormat::RGBA32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgba& c = image.at(x, y);
            texture->setPixel(x, image.height - 1 - y, {c.r, c.g, c.b, c.a});
        }
    texture->apply();
    return texture;
}

void drawScaled(RgbaImage& canvas, const RgbaImage& image, int left, int top, int scale) {
    for (int y = 0; y < image.height * scale; ++y)
        for (int x = 0; x < image.width * scale; ++x) {
            const int cx = left + x, cy = top + y;
            // Parts outside the canvas are skipped, so left and top may be negative.
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
            canvas.at(cx, cy) = over(image.at(x / scale, y / scale), canvas.at(cx, cy));
        }
}

RgbaImage onBackdrop(const RgbaImage& glyph, bool rounded, const Rgba& tint) {
    // The glyph's longer side takes up 0.8 of the backdrop: 40 becomes a side of 50, leaving 5 on
    // each side and a rim 2.5 wide.
    const int side = static_cast<int>(std::max(glyph.width, glyph.height) / 0.8f);
    RgbaImage canvas(side, side);
    const float radius = rounded ? side * 0.22f : side * 0.5f;
    const float rim = side * 0.05f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = roundedBoxDistance(x + 0.5f, y + 0.5f, 0, 0, float(side), float(side), radius);
            // A darker rim frames the face, as on a badge.
            Rgba face = d > -rim ? darken(tint, 0.3f) : lighten(tint, 0.5f * (1 - (y + 0.5f) / side));
            // The edge fades over one pixel: a pixel whose centre lies on it, with d = 0, gets
            // alpha 0.5.
            face.a = std::clamp(0.5f - d, 0.0f, 1.0f);
            canvas.at(x, y) = face;
        }
    drawScaled(canvas, glyph, (side - glyph.width) / 2, (side - glyph.height) / 2, 1);
    return canvas;
}

RgbaImage categoryTile(const RgbaImage& picture, const Rgba& tint, int side) {
    RgbaImage tile(side, side);
    const float margin = side * 0.04f, radius = side * 0.2f, shadowDrop = side * 0.02f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // A soft shadow first, then the tile with an anti-aliased edge and a gentle
            // light-to-tint gradient from the top.
            const float shadowDistance =
                roundedBoxDistance(px, py - shadowDrop, margin, margin, side - margin, side - margin, radius);
            const float shadow = 0.22f * std::clamp(1 - shadowDistance / (side * 0.035f), 0.0f, 1.0f);
            Rgba pixel{0.1f, 0.1f, 0.15f, shadowDistance < 0 ? 0.22f : shadow};
            const float d = roundedBoxDistance(px, py, margin, margin, side - margin, side - margin, radius);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            Rgba face = lighten(tint, 0.55f * (1 - py / side));
            face.a = coverage;
            tile.at(x, y) = over(face, pixel);
        }
    const int inner = static_cast<int>(side * 0.7f);
    // Whole factors keep all the enlarged pixels the same size. With side 256, inner is 179, so a
    // 40-pixel picture gets scale 4 and covers 160. A picture larger than inner stays at scale 1.
    const int scale = std::max(1, inner / std::max(picture.width, picture.height));
    drawScaled(tile, picture, (side - picture.width * scale) / 2, (side - picture.height * scale) / 2, scale);
    return tile;
}

RgbaImage contactSheet(const std::vector<std::pair<RgbaImage, RgbaImage>>& pairs) {
    constexpr int kScale = 2, kSlot = 64 * kScale, kGap = 8, kColumns = 6;
    constexpr int kPairWidth = kSlot * 2 + kGap * 3;
    constexpr int kPairHeight = kSlot + kGap * 2;
    const int rows = (static_cast<int>(pairs.size()) + kColumns - 1) / kColumns;
    RgbaImage sheet(kColumns * kPairWidth, std::max(1, rows) * kPairHeight);
    for (int i = 0; i < static_cast<int>(pairs.size()); ++i) {
        const int left = (i % kColumns) * kPairWidth, top = (i / kColumns) * kPairHeight;
        // Alternate shades keep the pairs apart; mid grey shows white and transparent alike.
        const float shade = (i + i / kColumns) % 2 ? 0.62f : 0.7f;
        for (int y = top; y < top + kPairHeight; ++y)
            for (int x = left; x < left + kPairWidth; ++x) sheet.at(x, y) = {shade, shade, shade, 1};
        const auto& [colour, grey] = pairs[i];
        // Both pictures are placed by the size of the colour one, so the grey one must have the
        // same size to be centred. A 40-pixel picture covers 80 of the 128 in its slot, with 24
        // left on each side.
        const int picTop = top + kGap + (kSlot - colour.height * kScale) / 2;
        const int offset = (kSlot - colour.width * kScale) / 2;
        drawScaled(sheet, colour, left + kGap + offset, picTop, kScale);
        drawScaled(sheet, grey, left + kGap * 2 + kSlot + offset, picTop, kScale);
    }
    return sheet;
}

} // namespace tessera::content
