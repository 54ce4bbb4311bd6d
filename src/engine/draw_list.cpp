/*
 * Turns the engine's active objects into the draw commands of one frame. The tree is walked once
 * to set aside world objects and canvases; each set is then sorted and drawn, the canvases over
 * the world. A stack of cell layers in the world set goes out as one composed texture, and the
 * canvases are walked again with opacity and a clip stack handed down. Label layouts and the
 * composed texture stay in the DrawList from one build to the next, so glyph runs must be
 * reclaimed before the commands are cleared, and unseen labels dropped only after the build.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/draw_list_picture.h"
#include "engine/draw_list_text.h"
#include "engine/engine.h"

namespace tessera {
namespace {

Colour withAlpha(Colour c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A group multiplies what it inherits, so a group of 0.5 inside another of 0.5 leaves 0.25; an
// object without one passes the opacity on unchanged.
float objectAlpha(const GameObject& o, float inherited) {
    return o.opacityGroup ? inherited * o.opacityGroup->alpha : inherited;
}

Fill fillOf(const Image& image) { return {image.fillMethod, image.fillAmount()}; }

bool visibleOnScreen(PixelRect r, const DrawList& out) {
    return r.w > 0 && r.h > 0 && r.x < out.width && r.y < out.height && r.x + r.w > 0 && r.y + r.h > 0;
}

// A world object still to draw, with the opacity of the groups above it.
struct WorldItem {
    const GameObject* object;
    float alpha;
    int order;
};

struct Canvas {
    const GameObject* root;
    float alpha;
};

// State of a single build. It keeps references to the list and the metrics, and reads the list's
// width and height on construction, so both must be set before.
class Builder {
public:
    Builder(const Engine& engine, const FontMetrics& metrics, DrawList& out)
        : out_(out), metrics_(metrics), world_(worldTransform(engine.view())), uiScale_(engine.view().uiScale()),
          clips_{{0, 0, static_cast<float>(out.width), static_cast<float>(out.height)}} {}

    void build(const Engine& engine) {
        for (GameObject* root : engine.roots()) collect(*root, 1.0f);
        std::stable_sort(world_items_.begin(), world_items_.end(),
                         [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
        // Each round moves forward: past a whole stack if one starts at i, otherwise past the
        // single item i.
        for (std::size_t i = 0; i < world_items_.size();) {
            const std::size_t end = drawCellStack(i);
            if (end > i) {
                i = end;
                continue;
            }
            drawWorld(world_items_[i++]);
        }
        std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas& a, const Canvas& b) {
            return a.root->canvas->sortingOrder < b.root->canvas->sortingOrder;
        });
        for (const Canvas& c : canvases_) drawUi(*c.root, c.alpha);
    }

private:
    // Splits the shown tree into world things to sort and canvases to draw in order.
    void collect(const GameObject& o, float alpha) {
        if (!o.activeSelf()) return;
        // The walk stops here, so sprites and world texts below a canvas never reach the world
        // pass.
        if (o.canvas) {
            canvases_.push_back({&o, alpha}); // drawUi applies the canvas's own group
            return;
        }
        alpha = objectAlpha(o, alpha);
        // An object with both a sprite and a text gives one item, for the sprite; drawWorld tests
        // in the same order. Parents come before their children, which the stable sort keeps when
        // orders are equal.
        if (o.spriteRenderer && o.spriteRenderer->sprite)
            world_items_.push_back({&o, alpha, o.spriteRenderer->sortingOrder});
        else if (o.text && o.text->enabled)
            world_items_.push_back({&o, alpha, o.text->sortingOrder});
        for (int i = 0; i < o.childCount(); ++i) collect(*o.child(i), alpha);
    }

    void drawWorld(const WorldItem& item) {
        const GameObject& o = *item.object;
        if (o.spriteRenderer && o.spriteRenderer->sprite) {
            drawSprite(o, *o.spriteRenderer, item.alpha);
        } else if (o.text->layout == TextLayout::CellGrid) {
            appendCellGridText(o, *o.text, item.alpha, world_, metrics_, out_);
        } else {
            appendWorldText(o, *o.text, item.alpha, world_, metrics_, out_);
        }
    }

    // A cell layer that may be composed with others lying exactly on `bounds`.
    static bool cellLayer(const WorldItem& item, const Rect& bounds) {
        const GameObject& o = *item.object;
        if (!o.spriteRenderer || !o.spriteRenderer->sprite || !o.spriteRenderer->cellLayer) return false;
        const SpriteRenderer& r = *o.spriteRenderer;
        const Sprite& s = *r.sprite;
        const Texture& t = *s.texture;
        // The composed texture copies texels one to one, so whatever would alter them on the way
        // to the screen rules a layer out: group opacity, a tint, tiling, smoothing or showing
        // only part of the texture.
        return item.alpha == 1 && r.colour == Colour::white() && r.tiling == Vec2{1, 1} && t.filterMode == FilterMode::Point &&
               s.rect == Rect{0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())} &&
               o.spriteBounds() == bounds;
    }
    static bool cellLabel(const WorldItem& item) {
        const GameObject& o = *item.object;
        return !o.spriteRenderer && o.text && o.text->layout == TextLayout::CellGrid;
    }

    // From world item `i`: cell layers with the number labels between them, drawn as one
    // composed texture; returns the item after them, or `i` when there is no such stack.
    std::size_t drawCellStack(std::size_t i) {
        const GameObject& first = *world_items_[i].object;
        if (!first.spriteRenderer || !first.spriteRenderer->sprite) return i;
        const Rect bounds = first.spriteBounds();
        std::vector<const Texture*> below, above;
        std::size_t j = i, labelsFrom = 0, labelsTo = 0;
        for (; j < world_items_.size() && cellLayer(world_items_[j], bounds); ++j)
            below.push_back(world_items_[j].object->spriteRenderer->sprite->texture.get());
        // Three runs are taken in order: layers, labels, layers. With items A, B, label, C, label
        // this gives below = {A, B}, above = {C}, and the second label is left for the caller.
        for (labelsFrom = j; j < world_items_.size() && cellLabel(world_items_[j]); ++j) {}
        labelsTo = j;
        for (; j < world_items_.size() && cellLayer(world_items_[j], bounds); ++j)
            above.push_back(world_items_[j].object->spriteRenderer->sprite->texture.get());
        // updateComposite comes last because it changes the kept composite, so a lone layer leaves
        // that as it was. On refusal the caller draws item i by itself and tries again from i + 1.
        if (below.empty() || below.size() + above.size() < 2 || !updateComposite(out_.composite, below, above)) return i;

        const CellComposite& c = out_.composite;
        // One texel covers one world unit. At 10 pixels a unit, the texel rectangle {3, 4, 1, 1}
        // becomes a 10 by 10 square whose top-left corner is the world point (bounds.x + 3,
        // bounds.y + 5).
        auto quad = [&](Rect texels, bool blend) {
            Vec2 corner = world_.toScreen({bounds.x + texels.x, bounds.y + texels.yMax()});
            PixelRect dest{corner.x, corner.y, texels.w * world_.pixelsPerUnit, texels.h * world_.pixelsPerUnit};
            if (visibleOnScreen(dest, out_))
                out_.add(TexturedQuad{c.texture, c.texture->revision(), texels, dest, Colour::white(), true, {1, 1}, {}, blend});
        };
        const float w = static_cast<float>(c.texture->width()), h = static_cast<float>(c.texture->height());
        quad({0, 0, w, h}, c.translucent > 0);
        const LabelCover cover = labelCover(c, bounds);
        for (std::size_t k = labelsFrom; k < labelsTo; ++k)
            appendCellGridText(*world_items_[k].object, *world_items_[k].object->text, world_items_[k].alpha, world_, metrics_,
                               out_, &cover);
        // Cells covered since the labels were laid out hide their numbers one by one.
        const int cw = c.texture->width();
        // A cell index runs along the rows: at width 10, cell 23 is column 3 of row 2. The patch
        // repeats the composed texel over the number, and needs no blending because a covered cell
        // is opaque.
        if (labelsTo > labelsFrom)
            for (int cell : c.patches) quad({static_cast<float>(cell % cw), static_cast<float>(cell / cw), 1, 1}, false);
        return j;
    }

    void drawSprite(const GameObject& o, const SpriteRenderer& r, float alpha) {
        const Sprite& s = *r.sprite;
        Rect bounds = o.spriteBounds();
        Vec2 corner = world_.toScreen({bounds.x, bounds.yMax()});
        PixelRect dest{corner.x, corner.y, bounds.w * world_.pixelsPerUnit, bounds.h * world_.pixelsPerUnit};
        Colour tint = withAlpha(r.colour, alpha);
        if (tint.a <= 0 || !visibleOnScreen(dest, out_)) return;
        out_.add(TexturedQuad{s.texture, s.texture->revision(), s.rect, dest, tint,
                              s.texture->filterMode == FilterMode::Point, r.tiling, {}});
    }

    // The element's rectangle on screen, with the scale of the element and its parents.
    PixelRect screenRect(const GameObject& o) const {
        Rect r = o.worldRect();
        // Canvas y runs up and screen y down, so the top edge comes from yMax: at height 600 and
        // scale 2, a rectangle with y = 10 and h = 20 starts at 600 - 60 = 540.
        return {r.x * uiScale_, out_.height - r.yMax() * uiScale_, r.w * uiScale_, r.h * uiScale_};
    }

    void drawUi(const GameObject& o, float alpha) {
        if (!o.activeSelf()) return;
        alpha = objectAlpha(o, alpha);
        // Children multiply this further, so they would be invisible too and the whole branch can
        // be dropped.
        if (alpha <= 0) return;
        PixelRect r = screenRect(o);
        float unit = uiScale_ * std::abs(o.lossyScale().y); // pixels per canvas unit here
        // What lies outside the clip in force (a palette scrolled away) is not drawn at all;
        // its children still may be, they need not lie inside it.
        float reach = std::max(o.text ? o.text->fontSize : 0.0f, o.outline ? o.outline->width : 0.0f) * unit;
        if (overlapsClip(r, reach)) {
            if (o.image) drawImage(*o.image, o.outline ? &*o.outline : nullptr, r, unit, alpha);
            if (o.rawImage && o.rawImage->texture) drawRawImage(*o.rawImage, r, alpha);
            if (o.text && o.text->enabled) appendUiText(*o.text, o.outline ? &*o.outline : nullptr, r, unit, alpha, metrics_, out_);
        }
        if (o.scrollView) {
            // The command carries the element's own rectangle, since it is intersected with the
            // clip in force when applied; clips_ stores that intersection for overlapsClip. The
            // push follows the element's own drawing, so only its children are clipped by it.
            out_.add(ClipPush{r});
            clips_.push_back(intersect(clips_.back(), r));
        }
        for (int i = 0; i < o.childCount(); ++i) drawUi(*o.child(i), alpha);
        if (o.scrollView) {
            out_.add(ClipPop{});
            clips_.pop_back();
        }
    }

    // `margin`: how far the element's drawing may reach beyond its rectangle.
    bool overlapsClip(PixelRect r, float margin) const {
        const PixelRect& c = clips_.back();
        return r.x - margin < c.x + c.w && r.x + r.w + margin > c.x && r.y - margin < c.y + c.h && r.y + r.h + margin > c.y;
    }

    static PixelRect intersect(PixelRect a, PixelRect b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    void drawImage(const Image& image, const Outline* outline, PixelRect r, float unit, float alpha) {
        Colour colour = withAlpha(image.colour, alpha);
        if (colour.a <= 0) return;
        if (image.sprite) {
            drawSpriteImage(image, outline, r, unit, colour, alpha);
            return;
        }
        float radius = image.cornerRadius * unit;
        // The outline is the same shape grown by w on each side and added first, beneath the
        // image. At w = 2, 100 by 50 becomes 104 by 54, and the larger radius keeps the corners
        // concentric.
        if (outline) {
            float w = outline->width * unit;
            out_.add(ShapeQuad{image.shape, {r.x - w, r.y - w, r.w + 2 * w, r.h + 2 * w},
                                              withAlpha(outline->colour, alpha), radius + w, fillOf(image)});
        }
        out_.add(ShapeQuad{image.shape, r, colour, radius, fillOf(image), image.ringWidth * unit});
    }

    void drawSpriteImage(const Image& image, const Outline* outline, PixelRect r, float unit, Colour colour, float alpha) {
        const Sprite& s = *image.sprite;
        if (image.preserveAspect && s.rect.w > 0 && s.rect.h > 0) r = fitted(r, s.rect.w / s.rect.h);
        TexturedQuad quad{s.texture, s.texture->revision(), s.rect, r, colour,
                          s.texture->filterMode == FilterMode::Point, {1, 1}, fillOf(image)};
        if (outline) {
            // The sprite four times in the outline colour, shifted diagonally, as a border.
            float w = outline->width * unit;
            TexturedQuad shadow = quad;
            shadow.tint = withAlpha(outline->colour, alpha);
            for (Vec2 d : {Vec2{-w, -w}, Vec2{w, -w}, Vec2{-w, w}, Vec2{w, w}}) {
                shadow.dest = {r.x + d.x, r.y + d.y, r.w, r.h};
                out_.add(shadow);
            }
        }
        out_.add(std::move(quad));
    }

    void drawRawImage(const RawImage& raw, PixelRect r, float alpha) {
        const Texture& t = *raw.texture;
        Colour tint = withAlpha(raw.colour, alpha);
        if (tint.a <= 0) return;
        Rect source{0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())};
        out_.add(
            TexturedQuad{raw.texture, t.revision(), source, r, tint, t.filterMode == FilterMode::Point, {1, 1}, {}});
    }

    static PixelRect fitted(PixelRect r, float aspect) {
        // A 200 by 100 rectangle with aspect 1 is too wide: w = 100, moved right by 50. A 100 by
        // 200 one with aspect 2 gets h = 50, moved down by 75.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            return {r.x + (r.w - w) / 2, r.y, w, r.h};
        }
        float h = r.w / aspect;
        return {r.x, r.y + (r.h - h) / 2, r.w, h};
    }

    DrawList& out_;
    const FontMetrics& metrics_;
    WorldTransform world_;
    float uiScale_;
    std::vector<WorldItem> world_items_;
    std::vector<Canvas> canvases_;
    // Starts with the whole screen and gets one entry for each open scroll view, so back() is the
    // clip in force.
    std::vector<PixelRect> clips_;
};

} // namespace

WorldTransform worldTransform(const View& view) {
    WorldTransform t;
    t.width = static_cast<float>(view.screenWidth());
    t.height = static_cast<float>(view.screenHeight());
    // orthographicSize is half the view's height in world units: 600 pixels and a size of 10 give
    // 30 pixels a unit.
    t.pixelsPerUnit = t.height / (2 * view.orthographicSize);
    return t;
}

void buildDrawList(const Engine& engine, const FontMetrics& metrics, DrawList& out) {
    out.width = engine.view().screenWidth();
    out.height = engine.view().screenHeight();
    out.clear = engine.view().background;
    reclaimLabelRuns(out);
    out.commands.clear();
    Builder(engine, metrics, out).build(engine);
    forgetUnseenLabels(out.labels);
}

DrawList buildDrawList(const Engine& engine, const FontMetrics& metrics) {
    DrawList out;
    buildDrawList(engine, metrics, out);
    return out;
}

DrawList buildDrawList(const Engine& engine) { return buildDrawList(engine, approximateFontMetrics()); }

} // namespace tessera
