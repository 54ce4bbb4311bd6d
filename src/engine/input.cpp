#include "engine/input.h"

namespace tessera {

void Input::advance(const InputSnapshot& next, int screenHeight) {
    const float h = static_cast<float>(screenHeight);
    wasHeld_ = held_;
    held_ = next.pointerHeld;
    pointer_ = {next.pointer.x, h - next.pointer.y, 0};
    // Fingers come without ids: the ones beyond the previous count are the new ones.
    const size_t before = touches_.size();
    touches_.clear();
    for (size_t i = 0; i < next.touches.size(); ++i) {
        const Vec2 t = next.touches[i];
        touches_.push_back({{t.x, h - t.y, 0}, i >= before});
    }
    wheel_ = next.wheel;
    back_ = next.backKey;
    dropped_ = next.droppedFiles;
    undo_ = next.undoKey;
    redo_ = next.redoKey;
}

} // namespace tessera
