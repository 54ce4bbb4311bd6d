/*
 * Keeps an area's glyphs and pattern in a texture, so that a frame in which nothing changed costs
 * one copy. draw() prepares the texture, then compares its contents with the new frame, by label
 * records or by a hash of the glyphs. Labels that all moved alike are served by copying the
 * texture shifted or scaled and painting what it lacks; other changes go through redraw(), which
 * also refreshes held_, pattern_ and bounds_. Movement is measured from the last redraw, so errors
 * do not add up from frame to frame.
 */
#include "desktop/glyph_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessera {
namespace {

// FNV-1a over everything that changes the drawn glyphs.
class Hash {
public:
    template <class T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001B3ull;
    }
    // A string goes in by its characters: the template would hash the object itself, whose bytes
    // can differ between equal strings.
    void add(const std::string& s) {
        for (char c : s) add(c);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

std::uint64_t hashRuns(std::span<const GlyphRun* const> runs) {
    Hash hash;
    for (const GlyphRun* run : runs) {
        hash.add(run->font);
        hash.add(run->pixelSize);
        hash.add(run->colour);
        for (const Glyph& g : run->glyphs) {
            hash.add(g.codepoint);
            hash.add(g.x);
            hash.add(g.y);
        }
    }
    return hash.value();
}

// Roughly where a run's glyphs are: a glyph reaches at most one em from its pen.
SDL_FRect runBounds(const GlyphRun& run) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Glyph& g : run.glyphs) {
        x0 = std::min(x0, g.x), x1 = std::max(x1, g.x);
        y0 = std::min(y0, g.y), y1 = std::max(y1, g.y);
    }
    // A run without glyphs leaves the limits inverted and counts as empty. Otherwise, pens from x
    // 10 to 50 at 16 pixels give x -6 and width 72.
    if (x1 < x0) return {0, 0, 0, 0};
    const float em = run.pixelSize;
    return {x0 - em, y0 - em, x1 - x0 + 2 * em, y1 - y0 + 2 * em};
}

SDL_FRect unite(const SDL_FRect& a, const SDL_FRect& b) {
    // An empty side is ignored, so starting from {0, 0, 0, 0} does not stretch the result to the
    // origin.
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

SDL_FRect intersect(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    return {x0, y0, std::max(0.0f, std::min(a.x + a.w, b.x + b.w) - x0), std::max(0.0f, std::min(a.y + a.h, b.y + b.h) - y0)};
}

// How the labels moved since the layer was drawn: on screen = scale * in the layer + shift.
struct Move {
    float scale = 1;
    float dx = 0, dy = 0;
    SDL_FRect apply(const SDL_FRect& r) const { return {r.x * scale + dx, r.y * scale + dy, r.w * scale, r.h * scale}; }
};

SDL_FRect toF(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

GlyphLayer::Pattern patternOf(const TexturedQuad* q) {
    // No quad gives a default Pattern, so one comparison also notices a pattern that appears or
    // goes away.
    if (!q) return {};
    return {q->texture->id(), q->revision, q->source, q->dest, q->tint, q->tiling};
}

// Whether `now` is `held` moved as the labels were.
bool followed(const GlyphLayer::Pattern& held, const GlyphLayer::Pattern& now, const Move& move) {
    GlyphLayer::Pattern moved = held;
    const SDL_FRect d = move.apply(toF(held.dest));
    // With the destinations made equal, == compares the other fields exactly. The destination is
    // then checked within a tolerance that grows with the coordinates, as float rounding does: a
    // far edge at 2000 allows 0.25 pixels.
    moved.dest = now.dest;
    const float tolerance = 0.05f + 1e-4f * std::max(std::abs(d.x) + d.w, std::abs(d.y) + d.h);
    return moved == now && std::abs(d.x - now.dest.x) <= tolerance && std::abs(d.y - now.dest.y) <= tolerance &&
           std::abs(d.w - now.dest.w) <= tolerance && std::abs(d.h - now.dest.h) <= tolerance;
}

// What of `area` lies outside `inner`: up to four bands.
std::vector<SDL_FRect> outside(const SDL_FRect& area, const SDL_FRect& inner) {
    const SDL_FRect c = intersect(inner, area);
    if (c.w <= 0 || c.h <= 0) return {area};
    const float right = area.x + area.w, bottom = area.y + area.h;
    // The bands do not overlap, as a translucent pattern would be blended twice there. If a 100 by
    // 100 area is covered from x 10 to its right edge and from its top to y 80, a left band of 10
    // by 80 and a bottom band of 100 by 20 remain.
    std::vector<SDL_FRect> bands{{area.x, area.y, area.w, c.y - area.y},
                                 {area.x, c.y + c.h, area.w, bottom - (c.y + c.h)},
                                 {area.x, c.y, c.x - area.x, c.h},
                                 {c.x + c.w, c.y, right - (c.x + c.w), c.h}};
    std::erase_if(bands, [](const SDL_FRect& b) { return b.w <= 0 || b.h <= 0; });
    return bands;
}

const GlyphLayer::Held* heldFor(const std::vector<GlyphLayer::Held>& held, std::uint64_t key) {
    for (const GlyphLayer::Held& h : held)
        if (h.source.key == key) return &h;
    return nullptr;
}

bool drawn(std::span<const GlyphRun* const> runs, std::uint64_t key) {
    return std::any_of(runs.begin(), runs.end(), [key](const GlyphRun* r) { return r->label.key == key; });
}

// The layer holds colours already multiplied by their alpha.
const SDL_BlendMode kPremultiplied =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// Below this share of the screen covered by the moved layer, drawing it afresh is cheaper
// than drawing the uncovered glyphs one by one.
constexpr float kMinCoveredShare = 0.6f;

} // namespace

GlyphLayer::GlyphLayer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    unsupported_ = !SDL_RenderTargetSupported(renderer) || SDL_GetRendererInfo(renderer, &info) != 0 ||
                   (info.flags & SDL_RENDERER_SOFTWARE);
}

GlyphLayer::~GlyphLayer() {
    if (layer_) SDL_DestroyTexture(layer_);
}

bool GlyphLayer::ready(const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0) return false;
    // A texture of the right size is reused, but a new position still voids its contents, which
    // were drawn for the old place on screen.
    if (layer_ && area.w == area_.w && area.h == area_.h) {
        if (area.x != area_.x || area.y != area_.y) invalidate();
        area_ = area;
        return true;
    }
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!layer_ || SDL_SetTextureBlendMode(layer_, kPremultiplied) != 0) {
        // Failure is lasting: later calls to draw() return false without trying to create the
        // texture again.
        unsupported_ = true;
        return false;
    }
    area_ = area;
    invalidate();
    return true;
}

SDL_FRect GlyphLayer::area() const {
    return {static_cast<float>(area_.x), static_cast<float>(area_.y), static_cast<float>(area_.w), static_cast<float>(area_.h)};
}

bool GlyphLayer::worthALayer(std::span<const GlyphRun* const> runs) {
    std::size_t glyphs = 0;
    for (const GlyphRun* run : runs) glyphs += run->glyphs.size();
    return glyphs >= kMinGlyphs;
}

// False means that nothing was painted and the caller has to draw the runs and the pattern itself.
// One run without a label key sends the whole set to the hashed comparison.
bool GlyphLayer::draw(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, const SDL_Rect& area,
                      Painter& painter) {
    if (unsupported_ || !ready(area)) return false;
    const bool labels = std::all_of(runs.begin(), runs.end(), [](const GlyphRun* r) { return r->label.key != 0; });
    return labels ? drawLabels(runs, pattern, painter) : drawHashed(runs, pattern, painter);
}

bool GlyphLayer::drawHashed(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, Painter& painter) {
    last_.clear();
    const std::uint64_t hash = hashRuns(runs);
    // A filled held_ shows that drawLabels() drew the texture last. redraw() fills it too, so it
    // is cleared again below: runs without keys cannot be matched one by one.
    if (hash != hash_ || !held_.empty() || patternOf(pattern) != pattern_) {
        redraw(runs, pattern, painter);
        held_.clear();
        hash_ = hash;
    }
    copy(nullptr);
    return true;
}

bool GlyphLayer::drawLabels(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, Painter& painter) {
    std::vector<LabelSource> now;
    now.reserve(runs.size());
    for (const GlyphRun* run : runs) now.push_back(run->label);
    // Movement is judged against the previous frame, not the texture. Once the labels rest, this
    // is false, and if they differ from what the texture holds, a sharp redraw replaces the moved
    // copy.
    const bool moving = !last_.empty() && now != last_;
    last_ = now;
    const bool same = held_.size() == now.size() && patternOf(pattern) == pattern_ &&
                      std::equal(now.begin(), now.end(), held_.begin(),
                                 [](const LabelSource& s, const Held& h) { return s == h.source; });
    if (same) {
        copy(nullptr);
        return true;
    }
    // drawMoved() makes all its checks before it paints, so after a false the redraw starts from
    // an untouched screen.
    if (moving && drawMoved(runs, pattern, painter)) {
        ++moves_;
        return true;
    }
    redraw(runs, pattern, painter);
    hash_ = 0;
    copy(nullptr);
    return true;
}

bool GlyphLayer::drawMoved(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, Painter& painter) {
    // One movement for all the labels the layer holds; labels new in view come on top.
    Move move;
    bool found = false;
    std::size_t fresh = 0, total = 0;
    for (const GlyphRun* run : runs) {
        total += run->glyphs.size();
        const Held* h = heldFor(held_, run->label.key);
        if (!h) {
            fresh += run->glyphs.size();
            continue;
        }
        if (h->source.revision != run->label.revision || h->source.scale == 0) return false;
        const float scale = run->label.scale / h->source.scale;
        // The shift is what remains after scaling about the screen's origin. A label held at x 100
        // with scale 1 and now at 130 with scale 1.1 gives dx = 130 - 110 = 20, so a point held at
        // 200 belongs at 240.
        const float dx = run->label.origin.x - h->source.origin.x * scale;
        const float dy = run->label.origin.y - h->source.origin.y * scale;
        if (!found) {
            move = {scale, dx, dy};
            found = true;
        } else if (std::abs(scale - move.scale) > 1e-4f * move.scale || std::abs(dx - move.dx) > 0.05f ||
                   std::abs(dy - move.dy) > 0.05f) {
            return false;
        }
    }
    // New labels may bring at most a third of the glyphs: 300 of 900 pass, 301 do not. The scale
    // limits bound how far the held glyphs are stretched or shrunk before they are drawn afresh.
    if (!found || move.scale > kMaxDrift || move.scale < 1 / kMaxDrift || fresh * 3 > total) return false;
    const Pattern now = patternOf(pattern);
    if (now.texture != pattern_.texture || (pattern && !followed(pattern_, now, move))) return false;
    const SDL_FRect area = this->area();
    // Labels the layer holds that are no longer drawn must have gone out of sight.
    for (const Held& h : held_) {
        // A dropped label still in view would stay visible in the copied texture, so it forces a
        // redraw.
        const SDL_FRect now = intersect(move.apply(h.bounds), area);
        if (!drawn(runs, h.source.key) && now.w > 0 && now.h > 0) return false;
    }
    const SDL_FRect covered = move.apply(area);
    const SDL_FRect shown = intersect(covered, area);
    // Sliding a layer 1000 pixels wide by 300 leaves 0.7 of it covered and passes; sliding it by
    // 500 leaves 0.5 and redraws.
    if (shown.w * shown.h < kMinCoveredShare * area.w * area.h) return false;

    // bounds_ counts from the texture's corner but a Move works in screen coordinates, so the
    // area's position is added first.
    const SDL_FRect from{static_cast<float>(area_.x + bounds_.x), static_cast<float>(area_.y + bounds_.y),
                         static_cast<float>(bounds_.w), static_cast<float>(bounds_.h)};
    const SDL_FRect to = move.apply(from);
    // A pure shift keeps the glyph pixels unsmoothed, while a scaled copy needs filtering.
    SDL_SetTextureScaleMode(layer_, move.scale == 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    copy(&to);
    // Labels in the texture are passed with the covered rectangle, where the copy has already put
    // them. New labels pass null, since the texture has none of their glyphs.
    for (const GlyphRun* run : runs) painter.glyphs(*run, area, heldFor(held_, run->label.key) ? &covered : nullptr);
    if (pattern)
        for (const SDL_FRect& band : outside(area, covered)) painter.pattern(*pattern, band);
    return true;
}

void GlyphLayer::redraw(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, Painter& painter) {
    // The caller's clip must not cut what goes into the texture, so it is saved with its enabled
    // state and put back at the end.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_SetRenderTarget(renderer_, layer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Glyphs blended onto transparent black end up multiplied by their alpha, which is what
    // kPremultiplied expects when the texture is copied.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const SDL_FRect area = this->area();
    // The texture's first pixel stands for the area's top left corner on screen, so the painter
    // gets that point while the texture is the target, and zero again afterwards.
    painter.shift({area.x, area.y});
    held_.clear();
    SDL_FRect all{0, 0, 0, 0};
    for (const GlyphRun* run : runs) {
        painter.glyphs(*run, area, nullptr);
        held_.push_back({run->label, runBounds(*run)});
        all = unite(all, held_.back().bounds);
    }
    if (pattern) {
        painter.pattern(*pattern, area);
        all = unite(all, toF(pattern->dest));
    }
    pattern_ = patternOf(pattern);
    painter.shift({0, 0});
    // Drawing goes back to the window, not to a target set earlier, so draw() is to be called with
    // the window as target.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    // Only the part that holds glyphs or the pattern is copied: the layer is mostly empty.
    const SDL_FRect inside = intersect(all, area);
    const int x0 = static_cast<int>(std::floor(inside.x)), y0 = static_cast<int>(std::floor(inside.y));
    // Rounded outwards to whole pixels and made relative to the texture: with the area at x 100,
    // content from 130.4 to 150.7 gives x 30 and width 21.
    bounds_ = {x0 - area_.x, y0 - area_.y, static_cast<int>(std::ceil(inside.x + inside.w)) - x0,
               static_cast<int>(std::ceil(inside.y + inside.h)) - y0};
    SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    ++redraws_;
}

void GlyphLayer::copy(const SDL_FRect* to) {
    // Without visible glyphs or pattern there is nothing to copy, and draw() still returns true.
    if (bounds_.w <= 0 || bounds_.h <= 0) return;
    if (!to) {
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
        const SDL_Rect onScreen{area_.x + bounds_.x, area_.y + bounds_.y, bounds_.w, bounds_.h};
        SDL_RenderCopy(renderer_, layer_, &bounds_, &onScreen);
        return;
    }
    // The scale mode is left as drawMoved() set it for this movement.
    SDL_RenderCopyF(renderer_, layer_, &bounds_, to);
}

} // namespace tessera
