#pragma once
// One input vocabulary. The front end fills an InputSnapshot per frame (mouse, touch and
// keys folded together); the engine derives presses and releases from the previous frame.
#include "base/geometry.h"

#include <string>
#include <vector>

namespace tessera {

struct InputSnapshot {
    bool pointerHeld = false;    // primary pointer: left mouse button or first finger
    Vec2 pointer;                // screen pixels, origin top left (as windows report them)
    std::vector<Vec2> touches;   // fingers down, screen pixels, origin top left
    float wheel = 0;             // wheel / trackpad zoom steps this frame, + = away from the player
    bool backKey = false;        // the back key went down this frame
    std::vector<std::string> droppedFiles; // files dropped onto the window this frame
    bool undoKey = false;        // the undo key (Ctrl+Z) went down this frame
    bool redoKey = false;        // the redo key (Ctrl+Shift+Z or Ctrl+Y) went down this frame
};

struct TouchPoint {
    Vec3 position;   // pixels, y upward
    bool began = false;
};

class Input {
public:
    void advance(const InputSnapshot& next, int screenHeight);

    bool getMouseButton() const { return held_; }
    bool getMouseButtonDown() const { return held_ && !wasHeld_; }
    bool getMouseButtonUp() const { return !held_ && wasHeld_; }
    Vec3 mousePosition() const { return pointer_; } // pixels, y upward
    int touchCount() const { return static_cast<int>(touches_.size()); }
    TouchPoint getTouch(int i) const { return touches_.at(i); }
    float mouseScrollDelta() const { return wheel_; }
    bool backKeyDown() const { return back_; }
    const std::vector<std::string>& droppedFiles() const { return dropped_; }
    bool undoKeyDown() const { return undo_; }
    bool redoKeyDown() const { return redo_; }

private:
    bool held_ = false, wasHeld_ = false;
    Vec3 pointer_;
    std::vector<TouchPoint> touches_;
    float wheel_ = 0;
    bool back_ = false;
    std::vector<std::string> dropped_;
    bool undo_ = false, redo_ = false;
};

} // namespace tessera
