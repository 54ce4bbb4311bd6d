/*
 * Adds up frame times while the pointer stays near where it went down, and reports true once per
 * press.
 */
#include "engine/long_press.h"

#include "engine/ui_events.h"

#include <cmath>

namespace tessera {

bool LongPress::held(const Input& input, bool onElement, float dt, float seconds) {
    if (!onElement) {
        heldFor_ = 0;
        return false;
    }
    const Vec2 pointer = input.mousePosition().xy();
    if (input.getMouseButtonDown()) {
        heldFor_ = 0;
        pressedAt_ = pointer;
        return false;
    }
    // A finished press stays at -1 until a new press or leaving the element sets it to 0.
    if (heldFor_ < 0) return false;
    const Vec2 moved = pointer - pressedAt_;
    if (std::hypot(moved.x, moved.y) > UiEvents::kDragThreshold) {
        heldFor_ = -1;
        return false;
    }
    heldFor_ += dt;
    if (heldFor_ < seconds) return false;
    heldFor_ = -1;
    return true;
}

} // namespace tessera
