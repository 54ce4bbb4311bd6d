/*
 * Steps coroutines and named delayed calls by frame number and dt. A routine runs until it
 * suspends, leaving its wait in the promise, and the two resume passes read that wait to decide
 * whether to continue it. Stopping or cancelling mostly just sets flags, and entries are freed
 * later, when no routine is on the stack. Entries sit behind unique_ptr, so references to them
 * survive growth of the vectors.
 */
#include "engine/scheduler.h"

#include "engine/game_object.h"

#include <algorithm>

namespace tessera {

// The owner is held weakly; an object that no shared pointer owns is only checked for
// being destroyed.
struct Scheduler::Owner {
    std::weak_ptr<GameObject> ref;
    const GameObject* raw = nullptr;
    bool shared = false;

    // The members are declared in this order so that ref is ready when shared is worked out from
    // it. An object without a shared owner is read through raw, so it must outlive its entries.
    explicit Owner(GameObject& o) : ref(o.weak_from_this()), raw(&o), shared(!ref.expired()) {}
    bool alive() const {
        if (shared) {
            auto o = ref.lock();
            return o && !o->destroyed();
        }
        return !raw->destroyed();
    }
    // Once a shared owner is freed, a new object may get the same address; the expired test stops
    // it from matching old entries.
    bool is(const GameObject& o) const { return raw == &o && (!shared || !ref.expired()); }
};

struct Scheduler::RoutineEntry {
    Owner owner;
    Routine routine;
    // Shared with the RoutineHandle, which can therefore stop the routine, or ask about it, even
    // after this entry is gone.
    std::shared_ptr<bool> running = std::make_shared<bool>(true);
    std::uint64_t waitFrame = 0; // the frame the current wait began in
    double waited = 0;           // seconds counted towards a WaitSeconds

    bool ended() const { return !*running || routine.done() || !owner.alive(); }
};

struct Scheduler::CallEntry {
    Owner owner;
    std::string name;
    double delay = 0;
    double elapsed = 0;
    std::uint64_t frame = 0;
    std::function<void()> call;
    bool finished = false;
};

Scheduler::Scheduler() = default;
// Defined here because destroying the vectors needs the complete entry types.
Scheduler::~Scheduler() = default;

RoutineHandle Scheduler::start(GameObject& owner, Routine routine, std::uint64_t frame) {
    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{Owner(owner), std::move(routine)});
    RoutineHandle handle(entry->running);
    // The routine may start others while it runs and make routines_ reallocate, but the entry
    // itself does not move.
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    resume(ref, frame);
    return handle;
}

void Scheduler::resume(RoutineEntry& entry, std::uint64_t frame) {
    if (entry.routine.done()) return;
    // While depth_ is above zero, dropEnded and clear free no routine, so a coroutine frame is not
    // destroyed while it executes.
    ++depth_;
    entry.routine.handle().resume();
    --depth_;
    entry.waitFrame = frame;
    entry.waited = 0;
    if (entry.routine.done()) *entry.running = false;
}

void Scheduler::resumeWaiting(float dt, std::uint64_t frame) {
    // Routines started while this runs are appended and wait for a later frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        // A wait begun in this frame gets none of its dt.
        if (e.ended() || e.waitFrame >= frame) continue;
        auto& wait = e.routine.handle().promise().wait;
        bool over = false;
        if (auto* seconds = std::get_if<WaitSeconds>(&wait)) {
            e.waited += dt;
            // With dt 0.5, a 2 s wait begun in frame 10 counts 0.5, 1, 1.5 and 2 in frames 11 to
            // 14 and ends in frame 14.
            over = e.waited >= seconds->seconds;
        } else if (std::holds_alternative<WaitNextFrame>(wait)) {
            over = true;
        } else if (auto* until = std::get_if<WaitUntil>(&wait)) {
            // An empty condition counts as met, since calling an empty std::function would throw.
            over = !until->condition || until->condition();
        }
        if (over) resume(e, frame);
    }
}

void Scheduler::resumeEndOfFrame(std::uint64_t frame) {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        // There is no waitFrame test here: a wait for the end of the frame begun earlier in this
        // frame ends in it. A routine that waits for it again is not revisited in this pass.
        if (e.ended()) continue;
        if (std::holds_alternative<WaitEndOfFrame>(e.routine.handle().promise().wait)) resume(e, frame);
    }
}

void Scheduler::invoke(GameObject& owner, const std::string& name, float delay, std::function<void()> call,
                       std::uint64_t frame) {
    calls_.push_back(std::make_unique<CallEntry>(CallEntry{Owner(owner), name, delay, 0, frame, std::move(call)}));
}

void Scheduler::cancelInvoke(const GameObject& owner, const std::string& name) {
    // Only flagged, because erasing would shift the indices if a call cancels others while
    // runDueCalls is looping.
    for (auto& c : calls_)
        if (c->owner.is(owner) && c->name == name) c->finished = true;
}

bool Scheduler::isInvoking(const GameObject& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->finished && c->owner.is(owner) && c->name == name && c->owner.alive();
    });
}

void Scheduler::runDueCalls(float dt, std::uint64_t frame) {
    const size_t count = calls_.size();
    // The second bound covers a call that reaches clear(), which empties calls_ at once.
    for (size_t i = 0; i < count && i < calls_.size(); ++i) {
        CallEntry& c = *calls_[i];
        if (c.finished || c.frame >= frame) continue;
        if (!c.owner.alive()) {
            c.finished = true;
            continue;
        }
        c.elapsed += dt;
        if (c.elapsed < c.delay) continue;
        // Set before the call runs, so isInvoking no longer counts it and the callback can
        // schedule the same name again.
        c.finished = true;
        auto call = std::move(c.call); // the call may schedule or cancel others
        if (call) call();
    }
    std::erase_if(calls_, [](const auto& c) { return c->finished; });
}

void Scheduler::dropEnded() {
    // The flag is cleared even when freeing has to wait, so handles report the end at once.
    for (auto& r : routines_)
        if (r->ended()) *r->running = false;
    // A routine that is running right now (it changed the scene) is freed once it waits.
    if (depth_ > 0) return;
    std::erase_if(routines_, [](const auto& r) { return !*r->running; });
    std::erase_if(calls_, [](const auto& c) { return c->finished || !c->owner.alive(); });
}

void Scheduler::clear() {
    for (auto& r : routines_)
        *r->running = false;
    calls_.clear();
    // If a routine is running, the flagged entries stay until a later dropEnded.
    if (depth_ == 0) routines_.clear();
}

int Scheduler::routineCount() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->ended(); }));
}

} // namespace tessera
