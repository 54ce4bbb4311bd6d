#pragma once
// A background that drifts sideways: the texture's offset grows by 0.03 texture widths a
// second along x and stays put along y.
//
// The element's Image shows a window one texture-width wide onto a texture that holds the
// pattern twice side by side; moving the window is moving the texture's offset, and any
// renderer that draws a sprite's rectangle draws it.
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
    TextureRef doubled_;     // the pattern twice, side by side
    float patternWidth_ = 0; // texels of one pattern
};

} // namespace tessera
