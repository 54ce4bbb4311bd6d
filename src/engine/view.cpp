/*
 * Converts points between screen pixels, world units, viewport fractions and canvas units, using
 * the screen size and orthographicSize.
 */
#include "engine/view.h"

#include <algorithm>

namespace tessera {

void View::setScreenSize(int width, int height) {
    // A minimised window reports 0: keep the conversions finite.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// Both axes divide by half the height, which keeps world units square: at 1080 x 1920 and size 5
// the right edge is x 2.8125.
Vec3 View::screenToWorldPoint(Vec3 screen) const {
    const float half = height_ * 0.5f;
    return {(screen.x - width_ * 0.5f) / half * orthographicSize, (screen.y - half) / half * orthographicSize,
            screen.z};
}

Vec3 View::worldToScreenPoint(Vec3 world) const {
    const float half = height_ * 0.5f;
    return {world.x / orthographicSize * half + width_ * 0.5f, world.y / orthographicSize * half + half, world.z};
}

Vec3 View::screenToViewportPoint(Vec3 screen) const { return {screen.x / width_, screen.y / height_, screen.z}; }

Vec3 View::viewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * width_, viewport.y * height_, viewport.z};
}

// The smaller ratio wins, so the whole reference design fits and the canvas grows along the other
// axis.
float View::uiScale() const { return std::min(width_ / kReferenceWidth, height_ / kReferenceHeight); }

Vec2 View::canvasSize() const {
    const float s = uiScale();
    return {width_ / s, height_ / s};
}

} // namespace tessera
