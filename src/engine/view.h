#pragma once
// The orthographic view of the world, centred at world (0, 0), and the screen it fills.
// Screen points are pixels with y upward from the bottom edge; viewport points run 0..1.
#include "base/colour.h"
#include "base/geometry.h"

namespace tessera {

class View {
public:
    float orthographicSize = 5;   // half the visible height, in world units
    Colour background{0.96f, 0.95f, 0.93f, 1};

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int width, int height);

    Vec3 screenToWorldPoint(Vec3 screen) const; // z of the result = screen.z
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;

    // UI: canvas units are reference pixels of a 1080 x 1920 design, scaled to fit the screen.
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    float uiScale() const;        // screen pixels per canvas unit
    Vec2 canvasSize() const;      // the screen in canvas units
    Vec2 screenToCanvas(Vec2 screen) const { return screen * (1.0f / uiScale()); }
    Vec2 canvasToScreen(Vec2 canvas) const { return canvas * uiScale(); }

private:
    int width_ = 1080;
    int height_ = 1920;
};

} // namespace tessera
