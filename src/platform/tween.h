#pragma once
// The tween service as the game sees it: move, move-from, scale, punch-scale and value
// tweens with a duration, a delay, an ease and start/update/complete callbacks.
//
// A tween is configured through the reference returned when it is made (valid until the
// end of the frame it was made in) and begins at the next tween step. When a scale tween
// begins on an object that already runs one, the running one is replaced and its
// completion never runs -- unless the new one is identical in all its settings (target,
// duration, delay, ease, tag), in which case the new one is dropped.
#include "base/geometry.h"

#include <functional>
#include <string>

namespace tessera {

class GameObject;

enum class Ease {
    Linear,
    Spring,          // overshoots, then settles
    EaseOutElastic,
    EaseOutExpo,     // the service's default
};

// f(t) for t in 0..1 (clamped).
float evaluateEase(Ease ease, float t);

class Tween {
public:
    virtual ~Tween() = default;
    virtual Tween& setDelay(float seconds) = 0;
    virtual Tween& setEase(Ease ease) = 0;
    virtual Tween& setTag(std::string tag) = 0; // the callback's name: part of a tween's identity
    virtual Tween& onStart(std::function<void()> f) = 0;
    virtual Tween& onUpdate(std::function<void(float value)> f) = 0; // value tweens: the value
    virtual Tween& onComplete(std::function<void()> f) = 0;
};

class TweenService {
public:
    virtual ~TweenService() = default;
    // World position (canvas units for UI elements).
    virtual Tween& move(GameObject& target, Vec3 to, float duration) = 0;
    virtual Tween& moveY(GameObject& target, float toY, float duration) = 0;
    // Jumps to `from`, then returns to where the object is now.
    virtual Tween& moveFrom(GameObject& target, Vec3 from, float duration) = 0;
    virtual Tween& scale(GameObject& target, Vec3 to, float duration) = 0;
    // Shakes the local scale by up to `amount` and settles back where it started.
    virtual Tween& punchScale(GameObject& target, Vec3 amount, float duration) = 0;
    // Drives a number from `from` to `to`; `owner` ends the tween when it is destroyed.
    virtual Tween& value(GameObject& owner, float from, float to, float duration) = 0;

    virtual void cancelAll(GameObject& target) = 0; // no completions run
    virtual bool isTweening(const GameObject& target) const = 0;
    virtual int runningCount() const = 0;
};

} // namespace tessera
