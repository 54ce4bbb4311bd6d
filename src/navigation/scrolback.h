#pragma once
// A background that drifts sideways: the texture's offset grows by 0.03 texture widths a
// second along x and stays put along y.
//
// The element's Image shows a window onto a texture that holds the pattern repeated side
// by side and upward; moving the window is moving the texture's offset, and any renderer
// that draws a sprite's rectangle draws it. The window has the element's shape at one
// texel per kTexel canvas units, so the pattern's squares stay square in any window.
#include "engine/game_object.h"

namespace tessera {

class Scrolback : public Behaviour {
  public:
    static constexpr float kSpeed = 0.03f; // texture widths per second

    Vec2 mainTextureOffset{0, 0}; // x wraps into 0..1

    void awake() override; // takes the element's sprite as the pattern
    void update(float dt) override;

  private:
    void showOffset();
    SpriteRef pattern_;
    TextureRef tiled_;       // the pattern repeated, enough for the window at any offset
    Vec2 window_;            // texels the element shows across and up
    float texel_ = 0;        // canvas units per texel: one pattern across the design width
};

} // namespace tessera
