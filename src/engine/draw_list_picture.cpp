/*
 * Keeps one texture composed from a stack of cell layers, recomputing only the texels inside the
 * box that changed. updateComposite compares the layers' ids and revisions with those remembered,
 * blends each texel of the box from the bottom layer up, and keeps its counts by differences. It
 * also decides whether newly covered cells can be patched or the labels need laying out again;
 * labelCover, called after it, hands out the cover the labels go by.
 */
#include "engine/draw_list_picture.h"

#include <algorithm>

namespace tessera {
namespace {

// Cells covered since the labels were laid out that are drawn one by one at most.
constexpr std::size_t kMaxPatches = 64;

struct Straight {
    float r = 0, g = 0, b = 0, a = 0;
};

// `top` over `under`, straight alpha: the same as drawing one and then the other.
Straight over(Straight under, const std::uint8_t* top, int channels) {
    constexpr float k = 1.0f / 255.0f;
    const float a = channels == 4 ? top[3] * k : 1.0f;
    const float out = a + under.a * (1 - a);
    // Two fully transparent colours would divide by zero.
    if (out <= 0) return {};
    const float keep = under.a * (1 - a);
    return {(top[0] * k * a + under.r * keep) / out, (top[1] * k * a + under.g * keep) / out,
            (top[2] * k * a + under.b * keep) / out, out};
}

std::uint8_t coverOf(const std::vector<const Texture*>& above, std::size_t at) {
    // An opaque layer settles the cell at once; several half-transparent ones stay 2, however
    // many.
    bool any = false;
    for (const Texture* t : above) {
        if (t->channels() != 4) return 1;
        const std::uint8_t alpha = t->bytes()[at * 4 + 3];
        if (alpha == 255) return 1;
        any = any || alpha != 0;
    }
    return any ? 2 : 0;
}

void restart(CellComposite& c, std::vector<std::uint64_t> ids, int w, int h) {
    // Starting again from 0 could repeat a number that a kept label layout was made with, and its
    // old glyphs would be taken as current.
    const std::uint64_t labelRevision = c.labelRevision; // labels may outlive the layers
    c = {};
    c.labelRevision = labelRevision;
    c.sources = std::move(ids);
    c.revisions.assign(c.sources.size(), 0);
    c.texture = makeTexture(w, h);
    c.texture->filterMode = FilterMode::Point;
    c.cover.assign(static_cast<std::size_t>(w) * h, 0);
    c.labelCover = c.cover;
    c.translucent = w * h; // all transparent until composed
}

} // namespace

bool updateComposite(CellComposite& c, const std::vector<const Texture*>& below, const std::vector<const Texture*>& above) {
    std::vector<const Texture*> layers(below);
    layers.insert(layers.end(), above.begin(), above.end());
    const int w = layers.front()->width(), h = layers.front()->height();
    std::vector<std::uint64_t> ids;
    for (const Texture* t : layers) {
        if (t->width() != w || t->height() != h) return false;
        ids.push_back(t->id());
    }
    TexelBox box;
    bool relabel = false;
    // The split counts too: the same layers with the labels elsewhere give another cover.
    if (ids != c.sources || c.below != below.size() || !c.texture || c.texture->width() != w || c.texture->height() != h) {
        restart(c, std::move(ids), w, h);
        c.below = below.size();
        box = {0, 0, w, h};
        relabel = true;
    } else {
        // Must read the old revisions before the next loop overwrites them.
        for (std::size_t k = 0; k < layers.size(); ++k) box.add(layers[k]->changedSince(c.revisions[k]));
    }
    for (std::size_t k = 0; k < layers.size(); ++k) c.revisions[k] = layers[k]->revision();
    if (box.empty()) return c.partlyCovered == 0;

    Texture& out = *c.texture;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * w + x;
            Straight s;
            for (const Texture* t : layers) s = over(s, t->bytes().data() + at * t->channels(), t->channels());
            const bool wasOpaque = out.bytes()[at * 4 + 3] == 255;
            out.setPixel(x, y, {s.r, s.g, s.b, s.a});
            c.translucent += wasOpaque - (out.bytes()[at * 4 + 3] == 255);
            const std::uint8_t now = coverOf(above, at), was = c.cover[at];
            if (now == was) continue;
            c.partlyCovered += (now == 2) - (was == 2);
            c.cover[at] = now;
            // Only a step from clear to opaque can be patched. A cell that is uncovered may have
            // no number among the glyphs, so the labels must be laid out again.
            if (now == 1 && c.labelCover[at] == 0 && was == 0) c.patches.push_back(static_cast<int>(at));
            else relabel = true;
        }
    out.apply();
    // The 65th patch also brings a new layout; the raised revision is what makes the labels see
    // it.
    if (relabel || c.patches.size() > kMaxPatches) {
        c.labelCover = c.cover;
        c.patches.clear();
        ++c.labelRevision;
    }
    return c.partlyCovered == 0;
}

LabelCover labelCover(const CellComposite& c, Rect bounds) {
    return {c.labelCover.data(), c.texture->width(), c.texture->height(), bounds, c.labelRevision};
}

} // namespace tessera
