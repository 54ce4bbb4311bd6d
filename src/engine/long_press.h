#pragma once
// A press held on one element, without moving as far as a drag, for a given time: the
// gallery's picture menu, the palette's cells left.
#include "engine/input.h"

namespace tessera {

class LongPress {
public:
    // True in the one frame in which the press has lasted `seconds`. `onElement`: the
    // element holds the input focus and the pointer is down; false starts over.
    bool held(const Input& input, bool onElement, float dt, float seconds);

private:
    float heldFor_ = 0; // -1: this press is done with (fired, or became a drag)
    Vec2 pressedAt_;
};

} // namespace tessera
