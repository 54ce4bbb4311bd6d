/*
 * Replaces one scene by another and takes destroyed objects out of the trees. switchScene() marks
 * the old scene's roots and removes them, runs the builder, then wakes the new behaviours and lays
 * out the result; persistent roots are not marked by it. step() carries out the requests that are
 * parked here.
 */
#include "engine/engine_impl.h"
#include "engine/layout.h"
#include "base/log.h"

namespace tessera {

// --- scenes

void Engine::registerScene(const std::string& name, SceneBuilder builder) { impl_->scenes[name] = std::move(builder); }

bool Engine::hasScene(const std::string& name) const { return impl_->scenes.count(name) > 0; }

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        logLine("loadScene: no scene named '" + name + "'");
        return;
    }
    // Inside a frame, a build or another change, the change waits for the end of a frame.
    if (impl_->inFrame || impl_->building || impl_->switching)
        impl_->pendingScene = name;
    else
        switchScene(name);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>(SceneLoad{name, false});
    if (!hasScene(name)) {
        logLine("loadSceneAsync: no scene named '" + name + "'");
        return load;
    }
    impl_->pendingAsync = load;
    impl_->asyncFrame = frame_;
    return load;
}

void Engine::switchScene(const std::string& name) {
    auto it = impl_->scenes.find(name);
    if (it == impl_->scenes.end()) return;
    impl_->switching = true;
    prefs_->save();
    impl_->ui.forgetPress();
    focused_ = nullptr;
    for (auto& root : impl_->sceneRoots)
        destroy(root.get());
    removeDestroyed();
    impl_->audio.sync(roots(), *services_.audio);

    sceneName_ = name;
    ++sceneLoads_;
    impl_->building = true;
    SceneBuilder builder = it->second; // a builder may register scenes
    builder(*this);
    impl_->building = false;
    // building is false by now, so a behaviour added by an awake() wakes at once and this list
    // cannot grow during the loop.
    auto toAwake = std::move(impl_->toAwake);
    impl_->toAwake.clear();
    for (auto& [object, behaviour] : toAwake) {
        if (object.expired() || behaviour->awoken_) continue;
        behaviour->awoken_ = true;
        behaviour->awake();
    }
    for (GameObject* r : roots())
        applyLayout(*r);
    impl_->switching = false;
}

void Engine::removeDestroyed() {
    // onDestroy may destroy more, so repeat until a pass finds nothing.
    for (;;) {
        // Holds the removed objects until the pass ends, so they are out of the tree but still
        // alive while onDestroy runs.
        std::vector<ObjectRef> removed;
        auto sweepChildren = [&removed](auto& self, GameObject& o) -> void {
            for (int i = 0; i < o.childCount();) {
                GameObject& c = *o.child(i);
                if (c.destroyed_) {
                    // The next child moves into index i, so i advances only past a child that
                    // stays: with B destroyed in A, B, C, the next look at index 1 finds C.
                    removed.push_back(c.detach());
                } else {
                    self(self, c);
                    ++i;
                }
            }
        };
        for (auto* list : {&impl_->persistent, &impl_->sceneRoots}) {
            for (auto& r : *list)
                if (r->destroyed_)
                    removed.push_back(r);
                else
                    sweepChildren(sweepChildren, *r);
            std::erase_if(*list, [](const ObjectRef& r) { return r->destroyed_; });
        }
        if (removed.empty()) break;
        for (auto& gone : removed) {
            forEachInTree(*gone, [this](GameObject& o) {
                // The focus is a plain pointer and would outlive the object.
                if (focused_ == &o) focused_ = nullptr;
                for (auto& b : o.behaviours_)
                    b->onDestroy();
            });
        }
    }
    impl_->scheduler.dropEnded();
}

} // namespace tessera
