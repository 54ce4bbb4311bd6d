#pragma once
// The one-shot "a share went through" notification: handlers in the order they were added,
// run once by the next completed share and then dropped. A handler may name its owner, so
// the owner can take it back when it goes before any share completed.
#include <functional>
#include <utility>
#include <vector>

namespace tessera {

using IsShared = std::function<void()>;

class SharedEvent {
public:
    void set(IsShared handler, const void* owner = nullptr) { // replaces every handler
        handlers_.clear();
        add(std::move(handler), owner);
    }
    void add(IsShared handler, const void* owner = nullptr) {
        if (handler) handlers_.push_back({std::move(handler), owner});
    }
    void removeOwner(const void* owner) {
        std::erase_if(handlers_, [owner](const Entry& e) { return owner && e.owner == owner; });
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    int size() const { return static_cast<int>(handlers_.size()); }

    // Runs the handlers and empties the event. They are taken out first, so one may
    // register the next handler while it runs.
    void fire() {
        auto running = std::exchange(handlers_, {});
        for (auto& e : running) e.handler();
    }

private:
    struct Entry {
        IsShared handler;
        const void* owner;
    };
    std::vector<Entry> handlers_;
};

} // namespace tessera
