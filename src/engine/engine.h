#pragma once
// Our small 2D engine, headless and deterministic. The front end owns the loop and calls
// step(dt, input) once per frame. One frame, in this order:
//   1. input: the snapshot becomes this frame's input; a press gives the focus to the
//      control under it (or clears it), a release over the pressed control clicks it;
//      scroll views follow drags and the wheel;
//   2. behaviours: start() for new ones, then update(dt), in hierarchy order
//      (persistent objects first, then the scene's roots in creation order);
//   3. routines whose wait is over (seconds, next frame, until a condition);
//   4. delayed calls that are due;
//   5. tweens;
//   6. routines waiting for the end of the frame;
//   7. objects destroyed in this frame are removed; audio changes go to the device;
//   8. a requested scene change happens; the focus of a released press is cleared;
//      the preference store is written if due.
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/services.h"
#include "engine/view.h"
#include "platform/tween.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

struct EngineConfig {
    std::string dataDir;     // the private data folder (created if missing)
    std::string assetsDir;   // the resources
    int screenWidth = 1080;
    int screenHeight = 1920;
};

// Handle of an asynchronous scene load; done once the new scene has replaced the old.
struct SceneLoad {
    std::string scene;
    bool isDone = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config, Services services = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- the frame
    void step(float dt, const InputSnapshot& input);
    float deltaTime() const { return dt_; }
    double time() const { return time_; }
    std::uint64_t frameCount() const { return frame_; }

    // --- scenes
    using SceneBuilder = std::function<void(Engine&)>;
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    // Outside a frame the change happens at once; inside, at the end of the frame.
    void loadScene(const std::string& name);
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name); // done at the end of the next frame
    const std::string& sceneName() const { return sceneName_; }
    int sceneLoadCount() const { return sceneLoads_; }

    // --- objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr); // a scene root without parent
    // A copy of `prefab` as the last child of `parent` (a scene root without parent).
    GameObject* instantiate(const GameObject& prefab, GameObject* parent = nullptr, bool worldPositionStays = false);
    void destroy(GameObject* object);          // hidden at once, removed at the end of the frame
    void dontDestroyOnLoad(GameObject* root);  // survives scene changes
    // First shown object of that name (persistent objects first, then the scene), or nullptr.
    GameObject* find(const std::string& name) const;
    std::vector<GameObject*> roots() const;    // persistent roots, then scene roots

    // --- UI
    GameObject* focused() const { return focused_; } // the control that holds the input focus
    void setFocused(GameObject* control) { focused_ = control; }
    // The press held now clicks nothing when it is released (a long press took it).
    void cancelPress();
    // The topmost shown UI element that takes presses at a screen point (pixels, y up).
    GameObject* uiElementAt(Vec2 screen) const;

    // --- routines and delayed calls
    RoutineHandle startRoutine(GameObject& owner, Routine routine);
    void invoke(GameObject& owner, const std::string& name, float delay, std::function<void()> call);
    void cancelInvoke(GameObject& owner, const std::string& name);
    bool isInvoking(const GameObject& owner, const std::string& name) const;

    // --- subsystems
    View& view() { return view_; }
    const View& view() const { return view_; }
    const Input& input() const { return input_; }
    TweenService& tweens();
    Preferences& prefs() { return *prefs_; }
    Files& files() { return files_; }
    Resources& resources() { return resources_; }
    const Services& services() const { return services_; }
    AppInfo appInfo() const { return services_.system->appInfo(); }
    void openURL(const std::string& url) { services_.system->openURL(url); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Lets every started behaviour write what must survive (onQuit), then writes the
    // preference store; the front end calls it before exit.
    void shutdown();

private:
    friend class GameObject;
    // What GameObject needs of the engine: behaviours joining a live run, and the lists
    // that own parentless objects (a root leaves or joins them when it is reparented).
    void behaviourAdded(Behaviour& behaviour);
    std::vector<ObjectRef>* rootListOf(const GameObject& object);
    ObjectRef takeRoot(GameObject& object);
    void adoptRoot(ObjectRef object);
    void switchScene(const std::string& name);
    void removeDestroyed();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    EngineConfig config_;
    Services services_;
    View view_;
    Input input_;
    Files files_;
    Resources resources_;
    std::unique_ptr<Preferences> prefs_;
    GameObject* focused_ = nullptr;
    std::string sceneName_;
    int sceneLoads_ = 0;
    float dt_ = 0;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    bool quitRequested_ = false;
};

} // namespace tessera
