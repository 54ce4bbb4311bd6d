#pragma once
// Objects of a scene: a name, shown or hidden, ordered children, a position and scale,
// optional components and behaviours (controllers with per-frame work).
//
// Two spaces: world objects (the picture, under the orthographic view) and UI elements,
// which sit under an object with a `canvas`. UI elements carry a `rect` laid out as the
// phone's UI system does: anchors in the parent's rectangle, a pivot, a size delta, and
// localPosition as the offset of the pivot from the anchor point. Canvas units are
// reference pixels of a 1080 x 1920 design (see View::uiScale); the canvas origin is the
// lower-left corner of the screen, y upward.
#include "base/audio_source.h"
#include "engine/components.h"
#include "base/geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace tessera {

class Engine;
class GameObject;

struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    static RectLayout fixed(Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        return {anchor, anchor, pivot, size};
    }
    // Fills the parent's rectangle, inset by the given margins. The pivot splits the margins
    // so that unequal ones hold with localPosition left at zero.
    static RectLayout stretch(float left = 0, float right = 0, float bottom = 0, float top = 0) {
        auto share = [](float before, float after) { return before + after > 0 ? before / (before + after) : 0.5f; };
        return {{0, 0}, {1, 1}, {share(left, right), share(bottom, top)}, {-(left + right), -(bottom + top)}};
    }
};

// Marks an object as the root of a UI tree drawn over the world.
struct CanvasRoot {
    int sortingOrder = 0;
};

// Per-frame work attached to an object. awake() runs once when the scene has been built
// (or when added to a live scene), start() before the first update() while enabled.
class Behaviour {
public:
    virtual ~Behaviour() = default;
    virtual void awake() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void onDestroy() {}
    // Its object came on show again: setActive(true) on it, or on a hidden parent, made it
    // shown in the hierarchy (a panel opening). Not called for the first awake.
    virtual void onShown() {}
    // The run is ending (the window closed): the last chance to write what must survive.
    virtual void onQuit() {}

    bool enabled = true;
    GameObject& gameObject() const { return *object_; }
    Engine& engine() const { return *engine_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;

    // --- shown / hidden
    bool activeSelf() const { return active_; }
    void setActive(bool active); // showing calls onShown of the behaviours that come on show
    bool activeInHierarchy() const;

    // --- hierarchy
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const; // nullptr when out of range
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Moves this object under `newParent` (nullptr: no parent) as its last child. With
    // worldPositionStays the world position is kept, otherwise the local one.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject* addChild(std::string childName); // a new empty object as the last child
    GameObject* findChild(const std::string& childName) const;      // direct children
    GameObject* findDescendant(const std::string& childName) const; // depth first, self excluded
    GameObject* root();
    std::shared_ptr<GameObject> detach(); // removes from the parent, handing over ownership

    // --- transform
    Vec3 localPosition{0, 0, 0};
    Vec3 localScale{1, 1, 1};
    Vec3 position() const; // world position (canvas units for UI elements)
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;

    // --- UI layout (present on UI elements)
    std::optional<RectLayout> rect;
    bool isUi() const;         // under an object with a canvas
    Vec2 localRectSize() const; // the element's size in its own units (before scale)
    Rect worldRect() const;    // the element's rectangle in canvas units
    // World-space bounds of the sprite this object draws (its position when it has none).
    Rect spriteBounds() const;

    // --- components
    std::optional<CanvasRoot> canvas;
    std::optional<SpriteRenderer> spriteRenderer;
    std::optional<Text> text;
    std::optional<Image> image;
    std::optional<RawImage> rawImage;
    std::optional<Button> button;
    std::optional<Toggle> toggle;
    std::optional<Slider> slider;
    std::optional<ScrollView> scrollView;
    std::optional<LayoutGroup> layoutGroup;
    std::optional<OpacityGroup> opacityGroup;
    std::optional<Outline> outline;
    std::optional<AudioSource> audio;

    // --- behaviours
    template <class T, class... Args>
    T& addBehaviour(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        attachBehaviour(std::move(b));
        return ref;
    }
    template <class T>
    T* getBehaviour() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // --- lifetime
    // A deep copy of this object and its children with their components (not their
    // behaviours), belonging to no parent. Templates are made into objects this way.
    std::shared_ptr<GameObject> clone() const;
    bool destroyed() const { return destroyed_; }
    Engine* engine() const { return engine_; }

private:
    friend class Engine;
    void attachBehaviour(std::unique_ptr<Behaviour> b);
    void setEngineRecursive(Engine* engine);
    void tellShown();
    // Parent's rect size (own units) and pivot, for laying out UI children.
    Vec3 offsetInParent() const;

    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

using ObjectRef = std::shared_ptr<GameObject>;

} // namespace tessera
