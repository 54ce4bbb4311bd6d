/*
 * Animates positions, scales and plain values over time. Each factory method queues a tween and
 * returns it so that settings can be chained; the next step admits it to the running list, where
 * it waits out its delay, captures its start and applies eased progress. Cancelled, replaced and
 * completed tweens are only marked dead during a step, then parked for one more step before being
 * freed. Targets are held weakly, so a tween ends by itself when its object goes away.
 */
#include "engine/tweener.h"

#include "engine/game_object.h"
#include "base/log.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tessera {

namespace {

enum class Kind { Move, MoveY, MoveFrom, Scale, PunchScale, Value };

// Scale and punch both drive the local scale, so one replaces the other.
bool drivesScale(Kind k) { return k == Kind::Scale || k == Kind::PunchScale; }

class TweenImpl final : public Tween {
public:
    // For a target that no shared pointer owns, weak_from_this gives an empty reference and the
    // tween ends at its first advance.
    TweenImpl(Kind kind, GameObject& target, float duration) : kind(kind), target(target.weak_from_this()), duration(duration) {}

    Tween& setDelay(float seconds) override { delay = std::max(0.0f, seconds); return *this; }
    Tween& setEase(Ease e) override { ease = e; return *this; }
    Tween& setTag(std::string t) override { tag = std::move(t); return *this; }
    Tween& onStart(std::function<void()> f) override { startFn = std::move(f); return *this; }
    Tween& onUpdate(std::function<void(float)> f) override { updateFn = std::move(f); return *this; }
    Tween& onComplete(std::function<void()> f) override { completeFn = std::move(f); return *this; }

    // The lock is released on return, so the pointer is good only while another owner keeps the
    // object. That is why advance asks again after the start callback.
    GameObject* liveTarget() const {
        auto t = target.lock();
        return t && !t->destroyed() ? t.get() : nullptr;
    }
    // Callbacks are not compared, so two tweens that differ only in those count as the same.
    bool sameSettings(const TweenImpl& o) const {
        return kind == o.kind && to == o.to && toValue == o.toValue && duration == o.duration && delay == o.delay &&
               ease == o.ease && tag == o.tag;
    }

    // Advances by dt; false once the tween is over (completed or its target gone).
    bool advance(float dt);

    Kind kind;
    std::weak_ptr<GameObject> target;
    float duration;
    float delay = 0;
    Ease ease = Ease::EaseOutExpo;
    std::string tag;
    std::function<void()> startFn;
    std::function<void(float)> updateFn;
    std::function<void()> completeFn;

    // For a punch, to holds the amount to shake by rather than a final scale.
    Vec3 from{}, to{};               // positions and scales
    float fromValue = 0, toValue = 0; // value tweens and moveY
    float elapsed = 0;
    bool begun = false;
    bool dead = false;

private:
    void begin(GameObject& object);
    void apply(GameObject& object, float progress);
};

// Starting values are read when the delay is over, not when the tween is made, so it continues
// from wherever the object is by then. A MoveFrom also jumps to its start only now and leaves the
// object in place during the delay.
void TweenImpl::begin(GameObject& object) {
    switch (kind) {
    case Kind::Move: from = object.position(); break;
    case Kind::MoveY: fromValue = object.position().y; break;
    case Kind::MoveFrom: object.setPosition(from); break;
    case Kind::Scale:
    case Kind::PunchScale: from = object.localScale; break;
    case Kind::Value: break;
    }
    begun = true;
    if (startFn) startFn();
}

void TweenImpl::apply(GameObject& object, float progress) {
    // The last step writes the exact target, so neither rounding nor the ease curve can leave a
    // remainder.
    const bool end = progress >= 1.0f;
    const float f = evaluateEase(ease, progress);
    float reported = f;
    switch (kind) {
    case Kind::Move:
    case Kind::MoveFrom: object.setPosition(end ? to : lerp(from, to, f)); break;
    case Kind::MoveY: {
        // The position is read afresh each time and only y is changed, so x and z can be moved by
        // something else meanwhile.
        Vec3 p = object.position();
        p.y = end ? toValue : lerp(fromValue, toValue, f);
        object.setPosition(p);
        break;
    }
    case Kind::Scale: object.localScale = end ? to : lerp(from, to, f); break;
    case Kind::PunchScale: {
        // A damped shake around the starting scale that dies out exactly at the end.
        const float shake = std::sin(f * std::numbers::pi_v<float> * 4.0f) * (1.0f - f);
        // The sine makes two full swings while (1 - f) shrinks them. At f = 0.125 the sine is 1
        // and the shake 0.875, so a scale of 1 with amount 0.2 becomes 1.175.
        object.localScale = end ? from : from + to * shake;
        break;
    }
    case Kind::Value: reported = end ? toValue : lerp(fromValue, toValue, f); break;
    }
    // A value tween reports its current value; the other kinds report eased progress.
    if (updateFn) updateFn(reported);
}

bool TweenImpl::advance(float dt) {
    GameObject* object = liveTarget();
    if (!object || dead) return false;
    // elapsed includes the delay: with delay 1 and duration 2, an elapsed time of 1.5 is progress
    // 0.25. Time beyond the delay within one step is not lost.
    elapsed += dt;
    if (elapsed < delay) return true;
    if (!begun) {
        begin(*object);
        if (dead || !liveTarget()) return false; // the start callback may end it
    }
    // A duration of zero or less finishes in a single step and avoids dividing by zero.
    const float progress = duration <= 0 ? 1.0f : std::min(1.0f, (elapsed - delay) / duration);
    apply(*object, progress);
    if (progress < 1.0f) return true;
    // The update callback may have cancelled the tween, and then completion must not run.
    if (completeFn && !dead) completeFn();
    return false;
}

} // namespace

struct Tweener::Impl {
    std::vector<std::unique_ptr<TweenImpl>> pending; // made since the last step
    std::vector<std::unique_ptr<TweenImpl>> running;
    std::vector<std::unique_ptr<TweenImpl>> finished; // kept to the next step: callers may still hold references
    bool warnedUnowned = false;

    TweenImpl& make(Kind kind, GameObject& target, float duration) {
        auto t = std::make_unique<TweenImpl>(kind, target, duration);
        // The tween is still queued and returned, so chained settings have something to act on.
        // Only the first such case is logged.
        if (t->target.expired() && !warnedUnowned) {
            logLine("tween: target is not owned by a scene, tween ignored");
            warnedUnowned = true;
        }
        TweenImpl& ref = *t;
        pending.push_back(std::move(t));
        return ref;
    }

    void admit(std::unique_ptr<TweenImpl> t) {
        if (drivesScale(t->kind)) {
            GameObject* object = t->liveTarget();
            for (auto& r : running) {
                if (r->dead || !drivesScale(r->kind) || r->liveTarget() != object) continue;
                if (r->sameSettings(*t)) {
                    // Asking again for the same scaling does not restart it. The newcomer's
                    // callbacks never run, but it is parked rather than freed because the caller
                    // may still hold the reference.
                    finished.push_back(std::move(t)); // the identical one keeps running
                    return;
                }
                r->dead = true; // replaced: its completion never runs
            }
        }
        running.push_back(std::move(t));
    }
};

Tweener::Tweener() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
Tweener::~Tweener() = default;

Tween& Tweener::move(GameObject& target, Vec3 to, float duration) {
    TweenImpl& t = impl_->make(Kind::Move, target, duration);
    t.to = to;
    return t;
}

Tween& Tweener::moveY(GameObject& target, float toY, float duration) {
    TweenImpl& t = impl_->make(Kind::MoveY, target, duration);
    t.toValue = toY;
    return t;
}

Tween& Tweener::moveFrom(GameObject& target, Vec3 from, float duration) {
    TweenImpl& t = impl_->make(Kind::MoveFrom, target, duration);
    t.from = from;
    // The destination is the position at the time of this call, so later moves made before the
    // tween begins do not alter where it ends.
    t.to = target.position();
    return t;
}

Tween& Tweener::scale(GameObject& target, Vec3 to, float duration) {
    TweenImpl& t = impl_->make(Kind::Scale, target, duration);
    t.to = to;
    return t;
}

Tween& Tweener::punchScale(GameObject& target, Vec3 amount, float duration) {
    TweenImpl& t = impl_->make(Kind::PunchScale, target, duration);
    t.to = amount;
    return t;
}

// The owner is not changed; it only bounds the tween's life and lets cancelAll find it.
Tween& Tweener::value(GameObject& owner, float from, float to, float duration) {
    TweenImpl& t = impl_->make(Kind::Value, owner, duration);
    t.fromValue = from;
    t.toValue = to;
    return t;
}

void Tweener::cancelAll(GameObject& target) {
    // Only marks the tweens, so callbacks can call this while step walks the list. Their
    // completion callbacks do not run.
    for (auto* list : {&impl_->pending, &impl_->running})
        for (auto& t : *list)
            if (t->liveTarget() == &target) t->dead = true;
}

// Tweens still queued or waiting out their delay count as well.
bool Tweener::isTweening(const GameObject& target) const {
    for (auto* list : {&impl_->pending, &impl_->running})
        for (auto& t : *list)
            if (!t->dead && t->liveTarget() == &target) return true;
    return false;
}

int Tweener::runningCount() const {
    int n = 0;
    for (auto* list : {&impl_->pending, &impl_->running})
        for (auto& t : *list)
            if (!t->dead && t->liveTarget()) ++n;
    return n;
}

void Tweener::step(float dt) {
    impl_->finished.clear();
    // Tweens made by callbacks during this step wait for the next one.
    auto fresh = std::move(impl_->pending);
    impl_->pending.clear();
    // Admission only appends, so indices below this count are the tweens that were already
    // running. Newer ones get 0 as dt: without a delay they begin in this step at progress 0, or
    // complete at once if they have no duration.
    const std::size_t oldCount = impl_->running.size();
    for (auto& t : fresh) impl_->admit(std::move(t));

    // Newly begun tweens start from zero elapsed time: the frame's dt passed before they existed.
    auto& running = impl_->running;
    // Tweens made by callbacks go to pending, so running does not grow here and the reference
    // stays valid.
    for (std::size_t i = 0; i < running.size(); ++i) {
        TweenImpl& t = *running[i];
        if (t.dead) continue;
        if (!t.advance(i < oldCount ? dt : 0.0f)) t.dead = true;
    }
    // The stable order matters when several tweens drive one object: the later one still writes
    // last.
    auto firstDead = std::stable_partition(running.begin(), running.end(), [](auto& t) { return !t->dead; });
    std::move(firstDead, running.end(), std::back_inserter(impl_->finished));
    running.erase(firstDead, running.end());
}

} // namespace tessera
