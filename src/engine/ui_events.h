#pragma once
// The UI's share of the input phase: hit tests, focus, clicks, switch flips, sliders,
// and scroll views that follow drags, the wheel and flicks.
#include "base/geometry.h"

#include <memory>
#include <vector>

namespace tessera {

class Engine;
class GameObject;

// The topmost shown element under a canvas point that takes presses (canvases by sorting
// order, later roots over earlier ones, children over their parent; scroll views clip).
GameObject* hitTest(const std::vector<GameObject*>& roots, Vec2 canvasPoint);

class UiEvents {
  public:
    // A drag longer than this (screen pixels) scrolls instead of clicking.
    static constexpr float kDragThreshold = 12;
    static constexpr float kWheelStep = 120;       // UI units per wheel step
    static constexpr float kDeceleration = 0.135f; // share of a flick's speed left after a second
    static constexpr float kStopSpeed = 10;        // UI units per second

    void handle(Engine& engine, float dt);
    void forgetPress();

  private:
    void press(Engine& engine, Vec2 screen);
    void hold(Engine& engine, Vec2 screen, float dt);
    void release(Engine& engine, Vec2 screen);
    void wheel(Engine& engine, Vec2 screen, float steps);
    void coast(float dt);

    std::weak_ptr<GameObject> pressed_; // the control that will be clicked on release
    std::weak_ptr<GameObject> scroll_;  // the scroll view a drag may move
    std::vector<std::weak_ptr<GameObject>> flicked_;
    Vec2 pressStart_, lastPointer_;
    bool dragging_ = false;
};

} // namespace tessera
