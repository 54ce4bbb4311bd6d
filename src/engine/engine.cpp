/*
 * Drives one frame of the game and keeps the objects it runs on. Parentless objects are owned by
 * two lists, the persistent roots and the scene's roots; layout, behaviours, lookups and audio
 * start from roots(), which leaves out the marked ones. Destruction has two stages: destroy()
 * marks a tree and cancels its tweens, and removeDestroyed() later takes it out and calls
 * onDestroy. Scene requests made while step() runs are parked and carried out near its end.
 */
#include "engine/engine.h"

#include "engine/engine_impl.h"
#include "engine/layout.h"
#include "base/log.h"
#include "platform/doubles.h"

#include <algorithm>

namespace tessera {

namespace {

// Depth first, a parent before its children. A hidden or destroyed object ends the search in its
// branch, so a matching child under it is not found.
GameObject* findShown(GameObject& o, const std::string& name) {
    if (!o.activeSelf() || o.destroyed()) return nullptr;
    if (o.name == name) return &o;
    for (int i = 0; i < o.childCount(); ++i)
        if (GameObject* found = findShown(*o.child(i), name)) return found;
    return nullptr;
}

// Takes a snapshot, so callbacks may change the tree while the list is walked. The ObjectRef keeps
// the object alive until the list is gone.
void collectBehaviours(GameObject& o, std::vector<std::pair<ObjectRef, Behaviour*>>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (auto& b : o.behaviours())
        out.emplace_back(o.shared_from_this(), b.get());
    for (int i = 0; i < o.childCount(); ++i)
        collectBehaviours(*o.child(i), out);
}

std::vector<ObjectRef>::iterator findIn(std::vector<ObjectRef>& list, const GameObject& o) {
    return std::find_if(list.begin(), list.end(), [&o](const ObjectRef& r) { return r.get() == &o; });
}

} // namespace

Engine::Engine(EngineConfig config, Services services)
    : impl_(std::make_unique<Impl>()), config_(std::move(config)), services_(services), files_(config_.dataDir),
      resources_(config_.assetsDir) {
    impl_->fill<QuietAudioOutput>(services_.audio);
    impl_->fill<FakeSystem>(services_.system);
    impl_->fill<RecordingAnalytics>(services_.analytics);
    impl_->fill<ScriptedHttp>(services_.http);
    impl_->fill<ScriptedPermissions>(services_.permissions);
    impl_->fill<RecordingShareSheet>(services_.shareSheet);
    impl_->fill<RecordingGallerySaver>(services_.gallerySaver);
    impl_->fill<ScriptedReview>(services_.review);
    impl_->fill<FakePackages>(services_.packages);
    impl_->fill<ScriptedScreenCapture>(services_.screenCapture);
    impl_->fill<MemoryClipboard>(services_.clipboard);
    impl_->fill<ScriptedClock>(services_.clock);
    impl_->fill<ScriptedCameras>(services_.cameras);
    impl_->fill<ScriptedFileChooser>(services_.fileChooser);
    view_.setScreenSize(config_.screenWidth, config_.screenHeight);
    if (!config_.dataDir.empty() && !Files::createDirectory(config_.dataDir))
        logLine("cannot create the data folder " + config_.dataDir);
    // Writes cut off by a kill leave their temporary files; nothing else would remove them.
    if (!config_.dataDir.empty()) Files::removeStaleTemporaries(config_.dataDir);
    prefs_ = std::make_unique<Preferences>(config_.dataDir + "/preferences.txt");
}

Engine::~Engine() {
    // Every object ends as it would at a scene change, so its onDestroy still sees the engine.
    impl_->switching = true;
    for (auto* list : {&impl_->sceneRoots, &impl_->persistent})
        for (auto& root : *list)
            destroy(root.get());
    // The onDestroy calls happen here, before the scheduler and the audio are emptied, as they may
    // still use both.
    removeDestroyed();
    impl_->scheduler.clear();
    impl_->audio.releaseAll(*services_.audio);
}

// --- the frame

void Engine::cancelPress() { impl_->ui.forgetPress(); }

void Engine::step(float dt, const InputSnapshot& input) {
    ++frame_;
    dt_ = dt;
    time_ += dt;
    impl_->inFrame = true;

    input_.advance(input, view_.screenHeight());
    impl_->ui.handle(*this, dt);

    // Layout runs before the behaviours too, so that start() and update() see rectangles that
    // match the input just handled.
    for (GameObject* r : roots())
        applyLayout(*r);
    std::vector<std::pair<ObjectRef, Behaviour*>> behaviours;
    for (GameObject* r : roots())
        collectBehaviours(*r, behaviours);
    // Asked again before each call, because an earlier behaviour may have disabled or hidden this
    // one.
    auto runnable = [](const std::pair<ObjectRef, Behaviour*>& e) {
        return e.second->enabled && e.second->awoken_ && e.first->activeInHierarchy();
    };
    for (auto& e : behaviours) {
        if (!runnable(e) || e.second->started_) continue;
        e.second->started_ = true;
        e.second->start();
    }
    // started_ matters here: a behaviour disabled at its turn above and enabled by a later start()
    // is runnable now, but has to wait for its own start() in a later frame.
    for (auto& e : behaviours)
        if (runnable(e) && e.second->started_) e.second->update(dt);

    impl_->scheduler.resumeWaiting(dt, frame_);
    impl_->scheduler.runDueCalls(dt, frame_);
    impl_->tweener.step(dt);
    impl_->scheduler.resumeEndOfFrame(frame_);

    // roots() filters out destroyed roots but not destroyed children, so the removal has to come
    // before the audio walks the trees.
    removeDestroyed();
    impl_->audio.sync(roots(), *services_.audio);

    impl_->inFrame = false;
    if (impl_->pendingScene) {
        // The slot is emptied before the switch, because the new scene may ask for another one;
        // that request then waits for the next frame.
        std::string next = std::move(*impl_->pendingScene);
        impl_->pendingScene.reset();
        switchScene(next);
    }
    // A load asked for during frame 10 has asyncFrame 10 and is passed over at the end of that
    // frame; it runs at the end of frame 11.
    if (impl_->pendingAsync && frame_ > impl_->asyncFrame) {
        auto load = std::move(impl_->pendingAsync);
        switchScene(load->scene);
        load->isDone = true;
    }
    // Cleared after the behaviours ran, so they still see the focused control in the frame of the
    // release.
    if (input_.getMouseButtonUp()) focused_ = nullptr;
    // What the behaviours set this frame is what the frame shows.
    for (GameObject* r : roots())
        applyLayout(*r);
    prefs_->tick(time_);
}

// --- objects

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    if (parent) {
        GameObject* child = parent->addChild(std::move(name));
        if (child->engine_ != this) child->setEngineRecursive(this);
        return child;
    }
    auto object = std::make_shared<GameObject>(std::move(name));
    object->engine_ = this;
    impl_->sceneRoots.push_back(object);
    return object.get();
}

GameObject* Engine::instantiate(const GameObject& prefab, GameObject* parent, bool worldPositionStays) {
    ObjectRef copy = prefab.clone();
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
    } else {
        impl_->sceneRoots.push_back(copy);
    }
    copy->setEngineRecursive(this);
    // The cloned local position counts from the new parent, so the prefab's world position is set
    // once the parent is in place.
    if (worldPositionStays) copy->setPosition(prefab.position());
    return copy.get();
}

void Engine::destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    forEachInTree(*object, [this](GameObject& o) {
        o.destroyed_ = true;
        impl_->tweener.cancelAll(o);
    });
}

// Works on the root of the object, so the whole tree moves. A tree already persistent is not among
// the scene's roots and stays as it is.
void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject& root = *object->root();
    auto it = findIn(impl_->sceneRoots, root);
    if (it == impl_->sceneRoots.end()) return;
    impl_->persistent.push_back(*it);
    impl_->sceneRoots.erase(it);
}

GameObject* Engine::find(const std::string& name) const {
    for (GameObject* r : roots())
        if (GameObject* found = findShown(*r, name)) return found;
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    out.reserve(impl_->persistent.size() + impl_->sceneRoots.size());
    for (auto* list : {&impl_->persistent, &impl_->sceneRoots})
        for (auto& r : *list)
            if (!r->destroyed_) out.push_back(r.get());
    return out;
}

GameObject* Engine::uiElementAt(Vec2 screen) const { return hitTest(roots(), view_.screenToCanvas(screen)); }

// --- routines and delayed calls

RoutineHandle Engine::startRoutine(GameObject& owner, Routine routine) {
    return impl_->scheduler.start(owner, std::move(routine), frame_);
}

void Engine::invoke(GameObject& owner, const std::string& name, float delay, std::function<void()> call) {
    impl_->scheduler.invoke(owner, name, delay, std::move(call), frame_);
}

void Engine::cancelInvoke(GameObject& owner, const std::string& name) { impl_->scheduler.cancelInvoke(owner, name); }

bool Engine::isInvoking(const GameObject& owner, const std::string& name) const {
    return impl_->scheduler.isInvoking(owner, name);
}

TweenService& Engine::tweens() { return impl_->tweener; }

void Engine::shutdown() {
    std::vector<std::pair<ObjectRef, Behaviour*>> behaviours;
    for (GameObject* r : roots())
        collectBehaviours(*r, behaviours);
    for (auto& [object, behaviour] : behaviours)
        if (behaviour->started_) behaviour->onQuit();
    if (!prefs_->save()) logLine("could not write the preferences at shutdown");
}

// --- what GameObject needs

void Engine::behaviourAdded(Behaviour& behaviour) {
    if (behaviour.awoken_) return;
    // While a scene is being built, awake() is put off until the builder is done, so it finds the
    // complete scene. The weak pointer lets an object go before that.
    if (impl_->building) {
        impl_->toAwake.emplace_back(behaviour.gameObject().weak_from_this(), &behaviour);
        return;
    }
    behaviour.awoken_ = true;
    behaviour.awake();
}

std::vector<ObjectRef>* Engine::rootListOf(const GameObject& object) {
    for (auto* list : {&impl_->persistent, &impl_->sceneRoots})
        if (findIn(*list, object) != list->end()) return list;
    return nullptr;
}

ObjectRef Engine::takeRoot(GameObject& object) {
    std::vector<ObjectRef>* list = rootListOf(object);
    if (!list) return nullptr;
    auto it = findIn(*list, object);
    // Moved out before the erase, so the caller now holds the reference that keeps the object
    // alive.
    ObjectRef self = std::move(*it);
    list->erase(it);
    return self;
}

// Joins the scene's roots even if it came from a persistent tree, so the next scene change ends
// it.
void Engine::adoptRoot(ObjectRef object) { impl_->sceneRoots.push_back(std::move(object)); }

} // namespace tessera
