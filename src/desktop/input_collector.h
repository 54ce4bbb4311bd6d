#pragma once
// Folds the window's mouse, finger, wheel and key events into one InputSnapshot per frame.
// No press or release is lost: when the primary pointer goes down and up again between
// two frames (a quick click or tap), the release waits for the next frame, so the game
// sees the press in one frame and the release in the next.
#include "engine/input.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace tessera {

class InputCollector {
public:
    // Positions are screen pixels, origin top left.
    void mouseDown(Vec2 at);
    void mouseMove(Vec2 at);
    void mouseUp(Vec2 at);
    void fingerDown(std::int64_t id, Vec2 at);
    void fingerMove(std::int64_t id, Vec2 at);
    void fingerUp(std::int64_t id);
    void wheel(float steps);
    void backKey();
    void fileDropped(std::string path);
    void undoKey();
    void redoKey();
    // Everything up: the window lost the focus, so no button stays stuck down.
    void releaseAll();

    // The input of the coming frame.
    InputSnapshot next();

private:
    enum class Kind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp };
    struct Event {
        Kind kind;
        std::int64_t finger;
        Vec2 at;
    };
    struct Finger {
        std::int64_t id;
        Vec2 at;
    };

    bool primaryHeld() const { return mouseHeld_ || !fingers_.empty(); }
    bool changesPrimary(const Event& e) const;
    bool movesPrimary(const Event& e) const;
    void apply(const Event& e);

    std::deque<Event> pending_;
    bool mouseHeld_ = false;
    Vec2 mouse_;
    std::vector<Finger> fingers_;   // in the order they went down
    float wheel_ = 0;
    bool back_ = false;
    std::vector<std::string> dropped_;
    bool undo_ = false, redo_ = false;
};

} // namespace tessera
