/*
 * Keeps the scene tree and works out where its objects stand. Ownership runs downwards through the
 * shared pointers in children_, while parent_ and engine_ are plain back pointers that addChild,
 * setParent and detach must keep in step with those lists. Positions, scales and rectangles are
 * computed afresh from the parents on each call, so a write to localPosition, localScale or rect
 * shows at once, with nothing to invalidate. Behaviours reach the engine when they are attached
 * or, if the object has none yet, when setEngineRecursive brings one.
 */
#include "engine/game_object.h"

#include "engine/engine.h"
#include "base/log.h"

#include <algorithm>

namespace tessera {
namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {lerp(a.x, b.x, t.x), lerp(a.y, b.y, t.y)}; }

// Undoes a parent's scale on one axis; a flattened axis keeps the old value.
float unscale(float value, float scale, float fallback) { return scale != 0 ? value / scale : fallback; }

} // namespace

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
    // A child somebody else still holds must not point at us any more.
    for (auto& c : children_)
        c->parent_ = nullptr;
}

// One hidden or destroyed object on the way up to the root is enough to hide everything below it.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    // Read before active_ changes, because onShown is due only on the step from hidden to shown.
    // Under a hidden parent both readings are false and nobody is told.
    const bool wasShown = activeInHierarchy();
    active_ = active;
    if (!wasShown && activeInHierarchy()) tellShown();
}

// Down to the children that are themselves shown; a hidden child stays out of sight.
void GameObject::tellShown() {
    if (!active_ || destroyed_) return;
    // The list may grow while a behaviour runs; behaviours are never removed mid-life.
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->awoken_) behaviours_[i]->onShown();
    for (int i = 0; i < childCount(); ++i) child(i)->tellShown();
}

// --- hierarchy

GameObject* GameObject::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

namespace {
// The result 0 means either the first place or not in the list, so it does not prove membership.
template <class List> int indexIn(const List& list, const GameObject* object) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object) return static_cast<int>(i);
    return 0;
}
} // namespace

int GameObject::siblingIndex() const {
    if (parent_) return indexIn(parent_->children_, this);
    if (engine_)
        if (auto* list = engine_->rootListOf(*this)) return indexIn(*list, this);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    std::vector<ObjectRef>* list = parent_ ? &parent_->children_ : (engine_ ? engine_->rootListOf(*this) : nullptr);
    if (!list || list->empty()) return;
    auto it = std::find_if(list->begin(), list->end(), [this](const ObjectRef& o) { return o.get() == this; });
    if (it == list->end()) return;
    // This reference keeps the object alive when erase drops the one in the list, which may be the
    // last.
    ObjectRef self = *it;
    list->erase(it);
    // The object is already out, so the index counts the remaining siblings. In a list of four,
    // index 9 becomes 3, which is the end.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

// Looks for the owning reference under the parent, then among the engine's roots, and last through
// weak_from_this. The result is empty when no shared pointer owns the object. engine_ stays set,
// and dropping the result may destroy the object.
std::shared_ptr<GameObject> GameObject::detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const ObjectRef& o) { return o.get() == this; });
        ObjectRef self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (engine_)
        if (ObjectRef self = engine_->takeRoot(*this)) return self;
    return weak_from_this().lock();
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    // The walk starts at newParent itself, so putting an object under itself is refused too. A
    // cycle would make the upward loops endless.
    for (const GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            logLine("setParent refused: '" + name + "' cannot go under its own descendant");
            return;
        }
    }
    if (!newParent && !parent_ && engine_ && engine_->rootListOf(*this)) return; // already a root
    Engine* target = newParent ? newParent->engine_ : engine_;
    if (!newParent && !target) {
        // Without an engine nobody would own a parentless object: keep it where it is.
        logLine("setParent refused: '" + name + "' has no engine to own it as a root");
        return;
    }
    // Must be read before detach, since position() depends on the old parent.
    const Vec3 world = position();
    ObjectRef self = detach();
    if (!self) {
        logLine("setParent refused: '" + name + "' is not owned by a shared pointer");
        return;
    }
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(self);
    } else {
        target->adoptRoot(self);
    }
    if (target && engine_ != target) setEngineRecursive(target);
    // Comes after the new parent is linked, because setPosition solves for localPosition through
    // that parent's scale and rectangle.
    if (worldPositionStays) setPosition(world);
}

GameObject* GameObject::addChild(std::string childName) {
    auto c = std::make_shared<GameObject>(std::move(childName));
    c->parent_ = this;
    c->engine_ = engine_;
    children_.push_back(c);
    return c.get();
}

GameObject* GameObject::findChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

// A match deep under the first child wins over a direct second child of the same name.
GameObject* GameObject::findDescendant(const std::string& childName) const {
    for (auto& c : children_) {
        if (c->name == childName) return c.get();
        if (GameObject* d = c->findDescendant(childName)) return d;
    }
    return nullptr;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

// --- transform

bool GameObject::isUi() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->canvas) return true;
    return false;
}

Vec2 GameObject::localRectSize() const {
    if (canvas) return engine_ ? engine_->view().canvasSize() : Vec2{View::kReferenceWidth, View::kReferenceHeight};
    if (!rect) return {0, 0};
    const Vec2 parentSize = parent_ ? parent_->localRectSize() : Vec2{0, 0};
    // The span between the anchors takes its share of the parent and sizeDelta is added. With
    // anchors 0 and 1, a parent 1080 wide and a sizeDelta of -40, the width is 1040; with equal
    // anchors sizeDelta alone is the size.
    return mul(rect->anchorMax - rect->anchorMin, parentSize) + rect->sizeDelta;
}

namespace {
// The pivot of an element within its own rectangle (a canvas: its lower-left corner).
Vec2 pivotOf(const GameObject& o) {
    if (o.canvas) return {0, 0};
    return o.rect ? o.rect->pivot : Vec2{0.5f, 0.5f};
}
} // namespace

// Where this object's pivot sits relative to its parent's pivot, in parent units.
Vec3 GameObject::offsetInParent() const {
    if (!rect || !parent_ || canvas) return localPosition;
    const Vec2 parentSize = parent_->localRectSize();
    // With stretched anchors the reference point lies between them at the pivot's fraction. If
    // both anchors are 0 and the parent is 1080 wide with pivot 0.5, the offset is (0 - 0.5) *
    // 1080 = -540 before localPosition is added.
    const Vec2 anchor = lerp2(rect->anchorMin, rect->anchorMax, rect->pivot);
    const Vec2 fromPivot = mul(anchor - pivotOf(*parent_), parentSize);
    return {fromPivot.x + localPosition.x, fromPivot.y + localPosition.y, localPosition.z};
}

Vec3 GameObject::position() const {
    // A canvas is the root of UI space: its own place, whatever world object holds it.
    if (!parent_ || canvas) return localPosition;
    return parent_->position() + scaled(parent_->lossyScale(), offsetInParent());
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_ || canvas) {
        localPosition = world;
        return;
    }
    const Vec3 scale = parent_->lossyScale();
    const Vec3 d = world - parent_->position();
    // Reverses position(). With the parent at x = 100 and scale 2, a world x of 140 needs an
    // offset of 20; if the anchors give 5, localPosition becomes 15. On an axis scaled to 0 the
    // present offset is used, which leaves localPosition as it was.
    const Vec3 wanted{unscale(d.x, scale.x, offsetInParent().x), unscale(d.y, scale.y, offsetInParent().y),
                      unscale(d.z, scale.z, offsetInParent().z)};
    // The part of the offset that the anchors give stays; the rest is localPosition.
    const Vec3 fromAnchors = offsetInParent() - localPosition;
    localPosition = wanted - fromAnchors;
}

Vec3 GameObject::lossyScale() const {
    if (!parent_ || canvas) return localScale;
    return scaled(parent_->lossyScale(), localScale);
}

namespace {
// A negative scale gives a negative size, so the corner moves and the size turns positive: x = 10
// with width -4 becomes x = 6 with width 4.
Rect spanning(Vec2 corner, Vec2 size) {
    Rect r{corner.x, corner.y, size.x, size.y};
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    return r;
}
} // namespace

Rect GameObject::worldRect() const {
    const Vec3 scale = lossyScale();
    const Vec2 size = mul(localRectSize(), {scale.x, scale.y});
    // The size keeps its sign until spanning, so a mirrored element flips about its pivot. At x =
    // 100 with pivot 0.25 and size -40 the corner is 110, and the rectangle runs from 70 to 110.
    return spanning(position().xy() - mul(pivotOf(*this), size), size);
}

Rect GameObject::spriteBounds() const {
    const Vec3 pos = position();
    if (!spriteRenderer || !spriteRenderer->sprite) return {pos.x, pos.y, 0, 0};
    const Sprite& s = *spriteRenderer->sprite;
    const Vec3 scale = lossyScale();
    const Vec2 size = mul(s.worldSize(), {scale.x, scale.y});
    return spanning(pos.xy() - mul(s.pivot, size), size);
}

// --- behaviours and lifetime

void GameObject::attachBehaviour(std::unique_ptr<Behaviour> b) {
    b->object_ = this;
    b->engine_ = engine_;
    // Taken before the move, after which b is empty.
    Behaviour& added = *b;
    behaviours_.push_back(std::move(b));
    if (engine_) engine_->behaviourAdded(added);
}

void GameObject::setEngineRecursive(Engine* engine) {
    engine_ = engine;
    for (auto& b : behaviours_) {
        b->engine_ = engine;
        // Awoken behaviours are not handed over again, so moving an object to another engine does
        // not announce them twice.
        if (engine && !b->awoken_) engine->behaviourAdded(*b);
    }
    for (auto& c : children_)
        c->setEngineRecursive(engine);
}

// The copy has no engine and is not marked destroyed, whatever the source's state, but it keeps
// the shown or hidden flag. A component added to GameObject needs its own line here, or copies
// will lack it.
std::shared_ptr<GameObject> GameObject::clone() const {
    auto copy = std::make_shared<GameObject>(name);
    copy->active_ = active_;
    copy->localPosition = localPosition;
    copy->localScale = localScale;
    copy->rect = rect;
    copy->canvas = canvas;
    copy->spriteRenderer = spriteRenderer;
    copy->text = text;
    copy->image = image;
    copy->rawImage = rawImage;
    copy->button = button;
    copy->toggle = toggle;
    copy->slider = slider;
    copy->scrollView = scrollView;
    copy->layoutGroup = layoutGroup;
    copy->opacityGroup = opacityGroup;
    copy->outline = outline;
    copy->audio = audio;
    for (auto& c : children_) {
        ObjectRef childCopy = c->clone();
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

} // namespace tessera
