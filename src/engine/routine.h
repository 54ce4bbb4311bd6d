#pragma once
// Frame-stepped routines as C++ coroutines:
//
//   Routine TimeoutEndTurnButton() { button.interactable = false; co_await WaitSeconds{2}; ... }
//   engine.startRoutine(gameObject(), TimeoutEndTurnButton());
//
// A routine runs at once up to its first wait, and is then resumed by the engine in the
// frame its wait is over. It ends with its owner object.
//
// g++ 12 destroys the temporaries of a co_await expression twice when the routine ends
// while it waits there. A condition that captures anything with a destructor (a
// shared_ptr, a string) must therefore be a named local:
//   WaitUntil loaded{[load] { return load->isDone; }};
//   co_await std::move(loaded);
#include "engine/coroutine.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace tessera {

struct WaitSeconds { float seconds; };
struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };

class Routine {
public:
    struct promise_type {
        std::variant<std::monostate, WaitSeconds, WaitNextFrame, WaitEndOfFrame, WaitUntil> wait;
        float waited = 0;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        template <class W>
        std::suspend_always await_transform(W w) {
            wait = std::move(w);
            waited = 0;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    ~Routine() { reset(); }

    Handle handle() const { return handle_; }
    bool done() const { return !handle_ || handle_.done(); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Returned by startRoutine; stop() ends the routine where it waits.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    bool running() const { return alive_ && *alive_; }
    void stop() { if (alive_) *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

} // namespace tessera
