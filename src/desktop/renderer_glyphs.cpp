// The number glyphs: rasterised in one batch before a frame is drawn, thousands of them
// through the cached layer with the grid over them, cut to the target on the CPU.
#include "desktop/renderer.h"

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

// A quad that replaces what lies under it, every pixel of its rectangle.
const TexturedQuad* replacing(const DrawCommand& c) {
    const auto* q = std::get_if<TexturedQuad>(&c);
    return q && !q->blend && q->fill.method == FillMethod::None && q->tiling == Vec2{1, 1} ? q : nullptr;
}

// A blended pattern repeated over a quad, point sampled: the grid over the picture.
const TexturedQuad* patternOver(const DrawCommand& c) {
    const auto* q = std::get_if<TexturedQuad>(&c);
    return q && q->blend && q->nearest && q->fill.method == FillMethod::None && q->tiling != Vec2{1, 1} ? q : nullptr;
}

} // namespace

void Renderer::prepareGlyphs(const DrawList& list) {
    if (preparedGeneration_ != glyphs_.generation() || preparedLabels_.size() > 512) {
        preparedLabels_.clear();
        preparedGeneration_ = glyphs_.generation();
    }
    glyphs_.beginBatch();
    for (const DrawCommand& c : list.commands) {
        const auto* run = std::get_if<GlyphRun>(&c);
        if (!run) continue;
        if (run->label.key != 0) {
            // Thousands of glyphs of a few kinds: looked at only when the label changed.
            const std::array<std::uint64_t, 3> id{run->label.key, run->label.revision,
                                                  static_cast<std::uint64_t>(glyphSizeStep(run->pixelSize))};
            if (std::find(preparedLabels_.begin(), preparedLabels_.end(), id) != preparedLabels_.end()) continue;
            preparedLabels_.push_back(id);
        }
        for (const Glyph& g : run->glyphs) glyphs_.glyph(run->font, run->pixelSize, g.codepoint);
    }
    glyphs_.endBatch();
}

std::size_t Renderer::drawGlyphGroup(const DrawList& list, std::size_t i) {
    group_.clear();
    for (; i < list.commands.size(); ++i) {
        const auto* run = std::get_if<GlyphRun>(&list.commands[i]);
        if (!run) break;
        group_.push_back(run);
    }
    if (GlyphLayer::worthALayer(group_)) {
        // The grid over the labels goes into the layer with them. Cells covered since the
        // labels were laid out lie between them: each is drawn after the layer, with the
        // grid's part over it again.
        std::size_t end = i;
        while (end < list.commands.size() && replacing(list.commands[end])) ++end;
        const TexturedQuad* grid = end < list.commands.size() ? patternOver(list.commands[end]) : nullptr;
        if (layer_.draw(group_, grid, uncovered(list, i), *this)) {
            if (!grid) return i;
            for (std::size_t k = i; k < end; ++k) {
                const TexturedQuad& cell = *replacing(list.commands[k]);
                drawQuad(cell);
                const SDL_FRect under{cell.dest.x, cell.dest.y, cell.dest.w, cell.dest.h};
                drawQuad(*grid, &under);
            }
            return end + 1;
        }
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_FRect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    for (const GlyphRun* run : group_) drawGlyphs(*run, screen, nullptr);
    return i;
}

SDL_Rect Renderer::uncovered(const DrawList& list, std::size_t from) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect area = clips_.empty() ? SDL_Rect{0, 0, w, h} : clips_.back();
    // Bars drawn with no clip in force, opaque and across the whole area.
    std::vector<PixelRect> bars;
    std::size_t depth = clips_.size();
    for (std::size_t i = from; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (std::holds_alternative<ClipPush>(c)) ++depth;
        if (std::holds_alternative<ClipPop>(c) && depth > 0) --depth;
        const auto* s = std::get_if<ShapeQuad>(&c);
        if (depth == 0 && s && s->shape == ImageShape::Rectangle && s->fill.method == FillMethod::None &&
            sdlColour(s->colour).a == 255 && s->dest.x <= area.x && s->dest.x + s->dest.w >= area.x + area.w)
            bars.push_back(s->dest);
    }
    // A pixel row is kept unless a bar surely covers it; bars may lie on one another.
    for (bool moved = true; moved && area.h > 0;) {
        moved = false;
        for (const PixelRect& b : bars) {
            const int top = static_cast<int>(std::ceil(b.y)), bottom = static_cast<int>(std::floor(b.y + b.h));
            const int end = area.y + area.h;
            if (top <= area.y && bottom > area.y) {
                area.h = std::max(0, end - bottom);
                area.y = std::min(bottom, end);
                moved = true;
            } else if (top < end && bottom >= end && top > area.y) {
                area.h = top - area.y;
                moved = true;
            }
        }
    }
    return area;
}

void Renderer::drawGlyphs(const GlyphRun& run, const SDL_FRect& keep, const SDL_FRect* skip) {
    SDL_Color colour = sdlColour(run.colour);
    SDL_Texture* page = nullptr;
    const float keepRight = keep.x + keep.w, keepBottom = keep.y + keep.h;
    for (const Glyph& g : run.glyphs) {
        const GlyphAtlas::Placed* p = glyphs_.glyph(run.font, run.pixelSize, g.codepoint);
        if (!p) continue;
        const float s = run.pixelSize / p->step;
        const SDL_Rect& src = p->source;
        const PixelRect d{g.x + p->offsetX * s, g.y + p->offsetY * s, src.w * s, src.h * s};
        // The part inside `keep`, then without what `skip` covers: bands above and below
        // it, and beside it between them.
        const float x0 = std::max(d.x, keep.x), x1 = std::min(d.x + d.w, keepRight);
        const float y0 = std::max(d.y, keep.y), y1 = std::min(d.y + d.h, keepBottom);
        if (x1 <= x0 || y1 <= y0) continue;
        if (p->page != page || indices_.size() >= 6 * kQuadsPerBatch) {
            flush(page);
            page = p->page;
        }
        constexpr float kUv = 1.0f / GlyphAtlas::kPageSize;
        const SDL_FRect uv{src.x * kUv, src.y * kUv, src.w * kUv, src.h * kUv};
        if (!skip) {
            const bool inside = x0 == d.x && y0 == d.y && x1 == d.x + d.w && y1 == d.y + d.h;
            if (inside) addQuad(d, uv, colour); // exactly as it stands, not recomputed
            else addPart(d, uv, {x0, y0, x1 - x0, y1 - y0}, colour);
            continue;
        }
        const float top = std::clamp(skip->y, y0, y1), bottom = std::clamp(skip->y + skip->h, y0, y1);
        if (top > y0) addPart(d, uv, {x0, y0, x1 - x0, top - y0}, colour);
        if (bottom < y1) addPart(d, uv, {x0, bottom, x1 - x0, y1 - bottom}, colour);
        if (bottom <= top) continue;
        const float left = std::clamp(skip->x, x0, x1), right = std::clamp(skip->x + skip->w, x0, x1);
        if (left > x0) addPart(d, uv, {x0, top, left - x0, bottom - top}, colour);
        if (right < x1) addPart(d, uv, {right, top, x1 - right, bottom - top}, colour);
    }
    flush(page);
}

} // namespace tessera
