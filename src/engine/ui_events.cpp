/*
 * Turns the mouse state of a frame into clicks, slider moves and scrolling. Flicked lists coast
 * first, then at most one of press, hold and release runs, and the wheel comes last. A press
 * hit-tests the tree and keeps the nearest control and the nearest scroll view as weak references,
 * since either may be destroyed before the button comes up. While the button is down a long enough
 * drag takes the press from the control; release then clicks the control that is left, or lets the
 * dragged list coast.
 */
#include "engine/ui_events.h"

#include "engine/engine.h"
#include "engine/layout.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

// Both tree walks stop at an object that fails here, so a faded-out group takes its whole subtree
// out of the hit test.
bool blocksPresses(const GameObject& o) {
    if (!o.activeSelf() || o.destroyed()) return false;
    return !o.opacityGroup || (o.opacityGroup->alpha > 0 && o.opacityGroup->blocksRaycasts);
}

bool takesPresses(const GameObject& o) {
    return (o.image && o.image->raycastTarget) || o.button || o.toggle || o.slider || o.scrollView;
}

bool isControl(const GameObject& o) { return o.button || o.toggle || o.slider; }

// Goes depth first from the last child to the first, so the first hit is the topmost. A child that
// sticks out of its parent can still be hit, unless a scroll view above it clips it.
GameObject* hitInTree(GameObject& o, Vec2 p) {
    if (!blocksPresses(o)) return nullptr;
    if (o.scrollView && !o.worldRect().contains(p)) return nullptr; // clipped away
    for (int i = o.childCount() - 1; i >= 0; --i)
        if (GameObject* hit = hitInTree(*o.child(i), p)) return hit;
    // A canvas is never the hit itself, so its empty area lets the canvases below be tried.
    return takesPresses(o) && !o.canvas && o.worldRect().contains(p) ? &o : nullptr;
}

void collectCanvases(GameObject& o, std::vector<GameObject*>& out) {
    if (!blocksPresses(o)) return;
    if (o.canvas) {
        out.push_back(&o);
        // A nested canvas is not listed: it is searched as part of the outer one, under the outer
        // one's sorting order.
        return;
    }
    for (int i = 0; i < o.childCount(); ++i)
        collectCanvases(*o.child(i), out);
}

GameObject* nearest(GameObject* o, bool (*wanted)(const GameObject&)) {
    for (; o; o = o->parent())
        if (wanted(*o)) return o;
    return nullptr;
}

GameObject* controlOf(GameObject* o) { return nearest(o, isControl); }
GameObject* scrollViewOf(GameObject* o) {
    return nearest(o, [](const GameObject& g) { return g.scrollView.has_value(); });
}

std::weak_ptr<GameObject> weakOf(GameObject* o) { return o ? o->weak_from_this() : std::weak_ptr<GameObject>(); }

Vec2 toLocal(const GameObject& o, Vec2 canvasDelta) {
    const Vec3 s = o.lossyScale();
    return {s.x != 0 ? canvasDelta.x / s.x : 0, s.y != 0 ? canvasDelta.y / s.y : 0};
}

// Moves the content by `delta` (scroll view units); false when it could not move.
bool scrollBy(GameObject& o, Vec2 delta) {
    // A position is a share of the scroll range, so with a range of 400 a delta of 100 upwards
    // lowers the vertical position by 0.25. An axis that is off or has no range counts as unmoved.
    ScrollView& s = *o.scrollView;
    const float v = s.verticalNormalizedPosition(), h = s.horizontalNormalizedPosition();
    if (const float range = verticalScrollRange(o); s.vertical && range > 0)
        s.setVerticalNormalizedPosition(v - delta.y / range);
    if (const float range = horizontalScrollRange(o); s.horizontal && range > 0)
        s.setHorizontalNormalizedPosition(h - delta.x / range);
    return v != s.verticalNormalizedPosition() || h != s.horizontalNormalizedPosition();
}

float axisOf(const ScrollView& s, Vec2 v) { return s.vertical ? v.y : v.x; }
Vec2 alongAxis(const ScrollView& s, float amount) { return s.vertical ? Vec2{0, amount} : Vec2{amount, 0}; }

void followSlider(GameObject& o, Vec2 canvasPoint) {
    if (!o.slider || !o.slider->interactable) return;
    const Rect r = o.worldRect();
    // With the slider at x 100 and 200 wide, a pointer at 150 gives 0.25.
    if (r.w > 0) o.slider->setValue((canvasPoint.x - r.x) / r.w);
}

void activate(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (o.button && o.button->interactable) o.button->click();
    if (o.toggle && o.toggle->interactable) o.toggle->setIsOn(!o.toggle->isOn());
}

} // namespace

GameObject* hitTest(const std::vector<GameObject*>& roots, Vec2 canvasPoint) {
    std::vector<GameObject*> canvases;
    for (GameObject* r : roots)
        collectCanvases(*r, canvases);
    // The stable sort keeps tree order among equal sorting orders, and the walk from the back then
    // gives the later one the press.
    std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
        return a->canvas->sortingOrder < b->canvas->sortingOrder;
    });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = hitInTree(**it, canvasPoint)) return hit;
    return nullptr;
}

void UiEvents::handle(Engine& engine, float dt) {
    const Input& in = engine.input();
    const Vec2 screen = in.mousePosition().xy();
    coast(dt);
    if (in.getMouseButtonDown())
        press(engine, screen);
    else if (in.getMouseButton())
        hold(engine, screen, dt);
    else if (in.getMouseButtonUp())
        release(engine, screen);
    if (in.mouseScrollDelta() != 0) wheel(engine, screen, in.mouseScrollDelta());
}

void UiEvents::forgetPress() {
    pressed_.reset();
    scroll_.reset();
    dragging_ = false;
}

void UiEvents::press(Engine& engine, Vec2 screen) {
    GameObject* hit = engine.uiElementAt(screen);
    GameObject* control = controlOf(hit);
    // A press on empty space clears the focus, as hit is null then.
    engine.setFocused(control ? control : hit);
    pressed_ = weakOf(control);
    // A slider keeps the drag to itself, so a list around it stays still.
    GameObject* sv = control && control->slider ? nullptr : scrollViewOf(hit);
    scroll_ = weakOf(sv);
    if (sv) {
        sv->scrollView->velocity = 0; // a press catches a flicked list
        // Off the list, the velocity that hold writes is not applied by coast on top of the drag.
        std::erase_if(flicked_, [sv](const auto& w) { return w.lock().get() == sv; });
    }
    pressStart_ = lastPointer_ = screen;
    dragging_ = false;
    if (control) followSlider(*control, engine.view().screenToCanvas(screen));
}

void UiEvents::hold(Engine& engine, Vec2 screen, float dt) {
    if (auto control = pressed_.lock(); control && control->slider)
        followSlider(*control, engine.view().screenToCanvas(screen));
    auto sv = scroll_.lock();
    if (sv && !sv->destroyed() && sv->scrollView) {
        const Vec2 moved = screen - pressStart_;
        // Measured from the start of the press, so a slow drag counts too: 9 pixels on both axes
        // make 12.7 and start it.
        if (!dragging_ && std::hypot(moved.x, moved.y) > kDragThreshold) {
            dragging_ = true;
            pressed_.reset(); // the press became a drag: no click at release
        }
        if (dragging_) {
            const Vec2 delta = toLocal(*sv, engine.view().screenToCanvas(screen - lastPointer_));
            scrollBy(*sv, delta);
            // Only the last held frame counts: 30 units in 0.02 s give 1500 per second, while a
            // list held still before release gets 0 and does not coast.
            if (dt > 0) sv->scrollView->velocity = axisOf(*sv->scrollView, delta) / dt;
        }
    }
    lastPointer_ = screen;
}

void UiEvents::release(Engine& engine, Vec2 screen) {
    if (auto control = pressed_.lock(); control && !control->destroyed())
        if (controlOf(engine.uiElementAt(screen)) == control.get()) activate(*control);
    if (auto sv = scroll_.lock(); sv && dragging_ && sv->scrollView && sv->scrollView->velocity != 0)
        flicked_.push_back(sv);
    forgetPress();
}

void UiEvents::wheel(Engine& engine, Vec2 screen, float steps) {
    GameObject* sv = scrollViewOf(engine.uiElementAt(screen));
    if (!sv) return;
    // Away from the player shows what lies above in a column; towards the player moves a
    // row on to what lies after, as reading goes.
    const float amount = (sv->scrollView->vertical ? -steps : steps) * kWheelStep;
    scrollBy(*sv, alongAxis(*sv->scrollView, amount));
}

void UiEvents::coast(float dt) {
    for (auto& w : flicked_) {
        auto sv = w.lock();
        if (!sv || sv->destroyed() || !sv->scrollView) continue;
        ScrollView& s = *sv->scrollView;
        // A list that has reached its end stops at once.
        if (!scrollBy(*sv, alongAxis(s, s.velocity * dt))) s.velocity = 0;
        // The power of dt makes the slowing independent of the frame rate. From 1000 units per
        // second it takes about 2.3 s to fall below kStopSpeed.
        s.velocity *= std::pow(kDeceleration, dt);
        if (std::abs(s.velocity) < kStopSpeed) s.velocity = 0;
    }
    std::erase_if(flicked_, [](const auto& w) {
        auto sv = w.lock();
        return !sv || !sv->scrollView || sv->scrollView->velocity == 0;
    });
}

} // namespace tessera
