#pragma once
// The engine's private state, shared by engine.cpp (the frame and objects) and
// engine_scenes.cpp (scene changes and the end of objects).
#include "engine/audio_sync.h"
#include "engine/engine.h"
#include "engine/scheduler.h"
#include "engine/tweener.h"
#include "engine/ui_events.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessera {

struct Engine::Impl {
    std::map<std::string, SceneBuilder> scenes;
    std::vector<ObjectRef> persistent;
    std::vector<ObjectRef> sceneRoots;
    Scheduler scheduler;
    UiEvents ui;
    AudioSync audio;
    Tweener tweener;
    std::vector<std::shared_ptr<void>> doubles; // stand-ins for services the front end left out

    bool inFrame = false;
    bool building = false;
    bool switching = false; // a scene change (or the engine's end) is under way
    std::vector<std::pair<std::weak_ptr<GameObject>, Behaviour*>> toAwake;
    std::optional<std::string> pendingScene;
    std::shared_ptr<SceneLoad> pendingAsync;
    std::uint64_t asyncFrame = 0;

    template <class Double, class Interface> void fill(Interface*& slot) {
        if (slot) return;
        auto d = std::make_shared<Double>();
        slot = d.get();
        doubles.push_back(std::move(d));
    }
};

// Calls f on the object and everything under it, parents first.
template <class F> void forEachInTree(GameObject& o, F&& f) {
    f(o);
    for (int i = 0; i < o.childCount(); ++i)
        forEachInTree(*o.child(i), f);
}

} // namespace tessera
