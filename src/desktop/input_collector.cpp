#include "desktop/input_collector.h"

#include <algorithm>

namespace tessera {

void InputCollector::mouseDown(Vec2 at) { pending_.push_back({Kind::MouseDown, 0, at}); }
void InputCollector::mouseMove(Vec2 at) { pending_.push_back({Kind::MouseMove, 0, at}); }
void InputCollector::mouseUp(Vec2 at) { pending_.push_back({Kind::MouseUp, 0, at}); }
void InputCollector::fingerDown(std::int64_t id, Vec2 at) { pending_.push_back({Kind::FingerDown, id, at}); }
void InputCollector::fingerMove(std::int64_t id, Vec2 at) { pending_.push_back({Kind::FingerMove, id, at}); }
void InputCollector::fingerUp(std::int64_t id) { pending_.push_back({Kind::FingerUp, id, {}}); }
void InputCollector::wheel(float steps) { wheel_ += steps; }
void InputCollector::backKey() { back_ = true; }
void InputCollector::fileDropped(std::string path) { dropped_.push_back(std::move(path)); }
void InputCollector::undoKey() { undo_ = true; }
void InputCollector::redoKey() { redo_ = true; }

void InputCollector::releaseAll() {
    if (mouseHeld_) mouseUp(mouse_);
    for (const Finger& f : fingers_) fingerUp(f.id);
}

void InputCollector::apply(const Event& e) {
    auto finger = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.finger; });
    switch (e.kind) {
    case Kind::MouseDown: mouseHeld_ = true, mouse_ = e.at; break;
    case Kind::MouseMove: mouse_ = e.at; break;
    case Kind::MouseUp: mouseHeld_ = false, mouse_ = e.at; break;
    case Kind::FingerDown:
        if (finger == fingers_.end()) fingers_.push_back({e.finger, e.at});
        break;
    case Kind::FingerMove:
        if (finger != fingers_.end()) finger->at = e.at;
        break;
    case Kind::FingerUp:
        if (finger != fingers_.end()) {
            // The last place a finger was is where it lifted: the tap lands there.
            if (fingers_.size() == 1) mouse_ = finger->at;
            fingers_.erase(finger);
        }
        break;
    }
}

bool InputCollector::changesPrimary(const Event& e) const {
    bool present = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.finger; });
    switch (e.kind) {
    case Kind::MouseDown: return !primaryHeld();
    case Kind::MouseUp: return mouseHeld_ && fingers_.empty();
    case Kind::FingerDown: return !primaryHeld();
    case Kind::FingerUp: return present && fingers_.size() == 1 && !mouseHeld_;
    default: return false;
    }
}

bool InputCollector::movesPrimary(const Event& e) const {
    if (e.kind == Kind::MouseMove) return fingers_.empty();
    return e.kind == Kind::FingerMove && !fingers_.empty() && fingers_.front().id == e.finger;
}

InputSnapshot InputCollector::next() {
    // Events apply in order, but after a press or a release of the primary pointer the
    // next press, release or move of it waits for the next frame. So the frame of a press
    // or a release sees the pointer where it happened, even when a move (the window
    // system's own, say) follows in the same frame.
    bool changed = false;
    while (!pending_.empty()) {
        const Event& e = pending_.front();
        const bool changesThePrimary = changesPrimary(e);
        if (changed && (changesThePrimary || movesPrimary(e))) break;
        changed = changed || changesThePrimary;
        apply(e);
        pending_.pop_front();
    }

    InputSnapshot s;
    s.pointerHeld = primaryHeld();
    s.pointer = fingers_.empty() ? mouse_ : fingers_.front().at;
    for (const Finger& f : fingers_) s.touches.push_back(f.at);
    s.wheel = wheel_;
    s.backKey = back_;
    s.droppedFiles = std::move(dropped_);
    dropped_.clear();
    s.undoKey = undo_;
    s.redoKey = redo_;
    wheel_ = 0;
    back_ = undo_ = redo_ = false;
    return s;
}

} // namespace tessera
