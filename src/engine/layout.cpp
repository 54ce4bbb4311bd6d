#include "engine/layout.h"

#include "engine/game_object.h"

#include <algorithm>

namespace tessera {
namespace {

Vec2 contentSize(const GameObject& scrollView) {
    const GameObject* content = scrollView.child(0);
    if (!content) return {0, 0};
    const Vec2 size = content->localRectSize();
    return {size.x * content->localScale.x, size.y * content->localScale.y};
}

// Children go left to right (or top down) from the padding; each child keeps its own size
// along the line, its anchors move to the start edge so the parent's size does not shift it.
void arrange(GameObject& o, const LayoutGroup& g) {
    float cursor = g.padding;
    bool first = true;
    for (int i = 0; i < o.childCount(); ++i) {
        GameObject& c = *o.child(i);
        if (!c.activeSelf() || !c.rect) continue;
        RectLayout& r = *c.rect;
        if (!first) cursor += g.spacing;
        first = false;
        if (g.horizontal) {
            r.anchorMin.x = r.anchorMax.x = 0;
            const float w = c.localRectSize().x;
            c.localPosition.x = cursor + r.pivot.x * w;
            cursor += w;
        } else {
            r.anchorMin.y = r.anchorMax.y = 1;
            const float h = c.localRectSize().y;
            c.localPosition.y = -(cursor + (1 - r.pivot.y) * h);
            cursor += h;
        }
    }
    if (!g.fitContent || !o.rect) return;
    const float total = cursor + g.padding;
    RectLayout& own = *o.rect;
    const GameObject* parent = o.parent();
    const Vec2 parentSize = parent ? parent->localRectSize() : Vec2{0, 0};
    if (g.horizontal)
        own.sizeDelta.x = total - (own.anchorMax.x - own.anchorMin.x) * parentSize.x;
    else
        own.sizeDelta.y = total - (own.anchorMax.y - own.anchorMin.y) * parentSize.y;
}

void placeContent(GameObject& o, const ScrollView& s) {
    GameObject* content = o.child(0);
    if (!content) return;
    if (s.vertical) content->localPosition.y = (1 - s.verticalNormalizedPosition()) * verticalScrollRange(o);
    if (s.horizontal) content->localPosition.x = -s.horizontalNormalizedPosition() * horizontalScrollRange(o);
}

} // namespace

float verticalScrollRange(const GameObject& scrollView) {
    return std::max(0.0f, contentSize(scrollView).y - scrollView.localRectSize().y);
}

float horizontalScrollRange(const GameObject& scrollView) {
    return std::max(0.0f, contentSize(scrollView).x - scrollView.localRectSize().x);
}

namespace {

// How far (in canvas units) the span [lo, hi] sticks out of [viewLo, viewHi]: negative
// before its start, positive past its end, 0 inside.
float overhang(float lo, float hi, float viewLo, float viewHi) {
    if (lo < viewLo) return lo - viewLo;
    if (hi > viewHi) return hi - viewHi;
    return 0;
}

} // namespace

void scrollIntoView(GameObject& scrollView, const GameObject& item) {
    if (!scrollView.scrollView) return;
    applyLayout(scrollView); // a new item may not have its place yet
    ScrollView& s = *scrollView.scrollView;
    const Rect view = scrollView.worldRect();
    const Rect r = item.worldRect();
    const Vec3 scale = scrollView.lossyScale();
    if (const float range = horizontalScrollRange(scrollView); s.horizontal && range > 0 && scale.x > 0)
        s.setHorizontalNormalizedPosition(s.horizontalNormalizedPosition() +
                                          overhang(r.x, r.xMax(), view.x, view.xMax()) / scale.x / range);
    if (const float range = verticalScrollRange(scrollView); s.vertical && range > 0 && scale.y > 0)
        s.setVerticalNormalizedPosition(s.verticalNormalizedPosition() +
                                        overhang(r.y, r.yMax(), view.y, view.yMax()) / scale.y / range);
    applyLayout(scrollView);
}

void applyLayout(GameObject& root) {
    if (!root.activeSelf() || root.destroyed()) return;
    for (int i = 0; i < root.childCount(); ++i)
        applyLayout(*root.child(i));
    if (root.layoutGroup) arrange(root, *root.layoutGroup);
    if (root.scrollView) placeContent(root, *root.scrollView);
}

} // namespace tessera
