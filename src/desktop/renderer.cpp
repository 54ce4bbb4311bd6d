/*
 * Carries out a list of draw commands with SDL's geometry calls, in list order, as later ones
 * paint over earlier ones. Quads and shapes are broken into triangles collected in verts_ and
 * indices_; flush sends them with one texture and empties both, so a batch has to be flushed
 * before the next texture's begins. Runs of text are handed on as groups. Clips nest on the clips_
 * stack, each already cut to the one around it.
 */
#include "desktop/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessera {
namespace {

constexpr SDL_FRect kWholeTexture{0, 0, 1, 1};
constexpr int kMaxBakedTiles = 16;

// The part of a quad a horizontal or vertical fill shows, and its texture coordinates.
void cutFill(PixelRect& dest, SDL_FRect& uv, const Fill& fill) {
    // Position and texture coordinates shrink by the same share, so the picture is cut and not
    // squeezed. Horizontal keeps the left part. Vertical keeps the bottom: 0.25 of a quad 100 high
    // at y 0 leaves y 75, height 25, and v from 0.75. Other methods change nothing.
    if (fill.method == FillMethod::Horizontal) {
        dest.w *= fill.amount;
        uv.w *= fill.amount;
    } else if (fill.method == FillMethod::Vertical) {
        dest.y += dest.h * (1 - fill.amount);
        dest.h *= fill.amount;
        uv.y += uv.h * (1 - fill.amount);
        uv.h *= fill.amount;
    }
}

// Rounds outwards so that partly covered pixels stay inside: x 10.4 with width 3.2 becomes 10 to
// 14. A negative size becomes 0.
SDL_Rect toPixels(const PixelRect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

Uint8 Renderer::channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }
SDL_Color Renderer::sdlColour(Colour c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Renderer::Renderer(SDL_Renderer* renderer, std::vector<std::string> fontDirs)
    : renderer_(renderer), textures_(renderer), shapes_(renderer), glyphs_(renderer, std::move(fontDirs)),
      layer_(renderer) {
    // SDL uses this mode for geometry without a texture, so translucent plain rectangles depend on
    // it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The layer is invalidated in both cases; the texture, shape and glyph caches are emptied only
// when more than the render targets is gone.
void Renderer::lost(bool targetsOnly) {
    layer_.invalidate();
    if (targetsOnly) return;
    textures_.clear();
    shapes_.clear();
    glyphs_.clear();
}

void Renderer::draw(const DrawList& list) {
    glyphs_.beginFrame();
    prepareGlyphs(list);
    if (++frames_ % 120 == 0) textures_.collect();
    // A push without its pop in the previous list must not go on cutting this one, so both SDL's
    // clip and the stack start empty.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clips_.clear();
    SDL_Color c = sdlColour(list.clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& command = list.commands[i];
        if (std::holds_alternative<GlyphRun>(command)) {
            // The call returns the index after the last command it took, and the loop adds one
            // again: for runs at 4 to 6 it returns 7, i becomes 6 and the loop goes on at 7. It
            // must return more than i, or the loop would never move on.
            i = drawGlyphGroup(list, i) - 1;
            continue;
        }
        std::visit(
            [this](const auto& cmd) {
                using T = std::decay_t<decltype(cmd)>;
                if constexpr (std::is_same_v<T, TexturedQuad>) drawQuad(cmd);
                else if constexpr (std::is_same_v<T, ShapeQuad>) drawShape(cmd);
                else if constexpr (std::is_same_v<T, ClipPush>) pushClip(cmd.rect);
                else if constexpr (std::is_same_v<T, ClipPop>) popClip();
            },
            command);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawQuad(const TexturedQuad& q, const SDL_FRect* keep) {
    SDL_Texture* t = textures_.get(q.texture);
    if (!t) return;
    // The modes stay on the texture between draws, so they are set each time; another quad may
    // have used the same texture with different ones.
    SDL_SetTextureScaleMode(t, q.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // An opaque picture is copied, not blended: much less work for a software rasteriser.
    SDL_SetTextureBlendMode(t, q.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Sizes that turn texels into 0..1. The source's y counts from the bottom: in a texture 100
    // high, a source at y 0 and 25 high starts at v 0.75.
    const float tw = static_cast<float>(q.texture->width()), th = static_cast<float>(q.texture->height());
    // Texture rows were uploaded top first, so the source's top edge is 1 - yMax.
    SDL_FRect uv{q.source.x / tw, 1 - q.source.yMax() / th, q.source.w / tw, q.source.h / th};
    SDL_Color colour = sdlColour(q.tint);
    if (q.tiling.x == 1 && q.tiling.y == 1) {
        drawFilled(t, q.dest, uv, colour, q.fill);
        return;
    }
    // Rounded up so that a partial tile has a whole one to be cut from: a tiling of 2.5 needs 3.
    const int tx = static_cast<int>(std::ceil(q.tiling.x)), ty = static_cast<int>(std::ceil(q.tiling.y));
    // A block of at most kMaxBakedTiles tiles a side, repeated: the 100 x 100 grid of a big
    // picture would otherwise take megabytes for one pattern of 8 x 8 texels.
    // A partly filled quad keeps one block, so the fill cuts it as a whole; so does a
    // filtered one, whose texels blend across the blocks' edges.
    const bool blocks = q.fill.method == FillMethod::None && q.nearest;
    // With 100 tiles a side, a block of 16 is repeated 100 / 16 = 6.25 times: six whole blocks and
    // a quarter of one, which is the last 4 tiles.
    const int bx = blocks ? std::min(tx, kMaxBakedTiles) : tx, by = blocks ? std::min(ty, kMaxBakedTiles) : ty;
    if (SDL_Texture* baked = textures_.tiled(q.texture, q.revision, q.source, bx, by)) {
        // The baked tiles are a texture of their own, so the scale mode set on t does not reach
        // them.
        SDL_SetTextureScaleMode(baked, q.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (bx == tx && by == ty) {
            // A partial last tile shows the matching part of the baked tiles.
            const SDL_FRect part{0, 0, q.tiling.x / tx, q.tiling.y / ty};
            if (keep) drawTiles(baked, q.dest, part, colour, {1, 1}, keep);
            else drawFilled(baked, q.dest, part, colour, q.fill);
        } else {
            drawTiles(baked, q.dest, kWholeTexture, colour, {q.tiling.x / bx, q.tiling.y / by}, keep);
        }
    } else {
        // Without a baked texture, each visible tile becomes a quad of its own from the source
        // picture.
        drawTiles(t, q.dest, uv, colour, q.tiling, keep);
    }
}

void Renderer::drawShape(const ShapeQuad& s) {
    SDL_Color colour = sdlColour(s.colour);
    if (s.shape == ImageShape::Circle) {
        // The disc is requested for the longer side and stretched to dest, so an uneven dest gives
        // an ellipse without enlarging a smaller disc.
        drawFilled(shapes_.disc(std::max(s.dest.w, s.dest.h)), s.dest, kWholeTexture, colour, s.fill);
        return;
    }
    if (s.shape == ImageShape::Ring) {
        const float diameter = std::max(s.dest.w, s.dest.h);
        drawFilled(shapes_.ring(diameter, s.ringWidth), s.dest, kWholeTexture, colour, s.fill);
        return;
    }
    // Limited to half of each side so that opposite corners cannot overlap: 100 x 20 with radius
    // 30 is drawn with 10.
    float radius = std::min({s.cornerRadius, s.dest.w * 0.5f, s.dest.h * 0.5f});
    if (s.shape == ImageShape::Rectangle || radius < 0.5f) {
        // A null texture makes SDL fill with the vertex colour alone.
        drawFilled(nullptr, s.dest, kWholeTexture, colour, s.fill);
        return;
    }
    // Rounded: cut horizontal and vertical fills with a clip, so the ends stay round.
    PixelRect shown = s.dest;
    SDL_FRect unused = kWholeTexture;
    cutFill(shown, unused, s.fill);
    // Leaves before pushClip, so the push and the pop below stay paired.
    if (shown.w <= 0 || shown.h <= 0) return;
    bool clipped = s.fill.method == FillMethod::Horizontal || s.fill.method == FillMethod::Vertical;
    if (clipped) pushClip(shown);
    // Drawn at the full size, not at `shown`; the clip does the cutting. Slicing the shortened
    // rectangle would round the cut edge too.
    drawNineSlice(shapes_.disc(radius * 2), s.dest, radius, colour);
    if (clipped) popClip();
}

void Renderer::drawNineSlice(SDL_Texture* disc, PixelRect d, float r, SDL_Color colour) {
    // Corners from the disc's quarters; edges and middle stretch its centre lines.
    const float xs[4] = {d.x, d.x + r, d.x + d.w - r, d.x + d.w};
    const float ys[4] = {d.y, d.y + r, d.y + d.h - r, d.y + d.h};
    // The two equal middle values give the centre pieces no width in the texture, so they repeat
    // its centre line. The same values serve for v.
    const float us[4] = {0, 0.5f, 0.5f, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // When the radius is half a side, the middle piece has no size and is left out.
            PixelRect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (piece.w > 0 && piece.h > 0) addQuad(piece, {us[i], us[j], us[i + 1] - us[i], us[j + 1] - us[j]}, colour);
        }
    flush(disc);
}

void Renderer::drawFilled(SDL_Texture* texture, PixelRect dest, SDL_FRect uv, SDL_Color colour, const Fill& fill) {
    // Also the way for an unfilled quad, which cutFill leaves whole.
    if (fill.method != FillMethod::Radial) {
        cutFill(dest, uv, fill);
        if (dest.w > 0 && dest.h > 0) addQuad(dest, uv, colour);
        flush(texture);
        return;
    }
    if (fill.amount <= 0) return;
    // Radial: a fan from the centre, clockwise from the top, through the corners it passes.
    const float cx = dest.x + dest.w / 2, cy = dest.y + dest.h / 2;
    const float end = fill.amount * 2 * std::numbers::pi_v<float>;
    // The angle from straight up to the top right corner, 45 degrees for a square; the other three
    // corners mirror it. Half a square gives the angles 0, 45, 135 and 180 degrees, so four rim
    // points and three triangles.
    const float corner = std::atan2(dest.w, dest.h);
    const float pi = std::numbers::pi_v<float>;
    std::vector<float> angles{0};
    for (float a : {corner, pi - corner, pi + corner, 2 * pi - corner})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    auto vertex = [&](float x, float y) {
        // Texture coordinates follow from the position, so the fan uncovers the picture in place
        // instead of bending it.
        float u = uv.x + uv.w * (x - dest.x) / dest.w, v = uv.y + uv.h * (y - dest.y) / dest.h;
        verts_.push_back({{x, y}, colour, {u, v}});
    };
    vertex(cx, cy);
    for (float a : angles) {
        float dx = std::sin(a), dy = -std::cos(a);
        // Stretches the direction until it meets the nearer side. The large number stands for a
        // side the ray never reaches, when dx or dy is 0.
        float t = std::min(dx != 0 ? dest.w / 2 / std::abs(dx) : 1e9f, dy != 0 ? dest.h / 2 / std::abs(dy) : 1e9f);
        vertex(cx + dx * t, cy + dy * t);
    }
    // The indices count from 0 with the centre as vertex 0, so verts_ must be empty when this
    // function is entered.
    for (int i = 1; i + 1 < static_cast<int>(verts_.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    flush(texture);
}

void Renderer::drawTiles(SDL_Texture* texture, PixelRect dest, SDL_FRect uv, SDL_Color colour, Vec2 tiling,
                         const SDL_FRect* keep) {
    // Only the tiles on screen (inside `keep`, cut to it); a partial last tile shows the
    // matching part of the source.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_FRect within = keep ? *keep : SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const float tw = dest.w / tiling.x, th = dest.h / tiling.y;
    if (tw <= 0 || th <= 0) return;
    // Skips tiles that lie wholly before the visible area: with dest.x at -100 and tiles 40 wide,
    // the first is number 2. The ends are limited to the number of tiles in the same way, so a
    // long tiling costs no more than what shows.
    int i0 = std::max(0, static_cast<int>(std::floor((within.x - dest.x) / tw)));
    int i1 = std::min(static_cast<int>(std::ceil(tiling.x)), static_cast<int>(std::ceil((within.x + within.w - dest.x) / tw)));
    int j0 = std::max(0, static_cast<int>(std::floor((within.y - dest.y) / th)));
    int j1 = std::min(static_cast<int>(std::ceil(tiling.y)), static_cast<int>(std::ceil((within.y + within.h - dest.y) / th)));
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            // 1 for whole tiles and the remainder for the last: a tiling of 2.5 gives 0.5 at i =
            // 2. Size and texture part shrink together.
            float fw = std::min(1.0f, tiling.x - i), fh = std::min(1.0f, tiling.y - j);
            const PixelRect tile{dest.x + i * tw, dest.y + j * th, tw * fw, th * fh};
            const SDL_FRect tileUv{uv.x, uv.y, uv.w * fw, uv.h * fh};
            if (!keep) {
                addQuad(tile, tileUv, colour);
                continue;
            }
            const float x0 = std::max(tile.x, within.x), x1 = std::min(tile.x + tile.w, within.x + within.w);
            const float y0 = std::max(tile.y, within.y), y1 = std::min(tile.y + tile.h, within.y + within.h);
            if (x1 <= x0 || y1 <= y0) continue;
            // A tile that `keep` does not touch keeps its coordinates exactly; only a cut one has
            // them worked out anew.
            if (x0 == tile.x && y0 == tile.y && x1 == tile.x + tile.w && y1 == tile.y + tile.h) addQuad(tile, tileUv, colour);
            else addPart(tile, tileUv, {x0, y0, x1 - x0, y1 - y0}, colour);
        }
    flush(texture);
}

void Renderer::addPart(PixelRect d, SDL_FRect uv, PixelRect part, SDL_Color colour) {
    if (d.w <= 0 || d.h <= 0) return;
    // Texture units per pixel of d. With d from 0 to 10 over u 0 to 1, a part from 4 to 10 gets u
    // 0.4 and width 0.6. The part has to lie within d.
    const float su = uv.w / d.w, sv = uv.h / d.h;
    addQuad(part, {uv.x + (part.x - d.x) * su, uv.y + (part.y - d.y) * sv, part.w * su, part.h * sv}, colour);
}

void Renderer::addQuad(PixelRect d, SDL_FRect uv, SDL_Color colour) {
    // Makes the position relative to shift_; d is a copy, so the caller's rectangle is unchanged.
    d.x -= shift_.x, d.y -= shift_.y;
    // Several quads may share a batch, so the indices count from the vertices already there: the
    // second quad uses 4, 5, 6 and 4, 6, 7.
    int base = static_cast<int>(verts_.size());
    verts_.push_back({{d.x, d.y}, colour, {uv.x, uv.y}});
    verts_.push_back({{d.x + d.w, d.y}, colour, {uv.x + uv.w, uv.y}});
    verts_.push_back({{d.x + d.w, d.y + d.h}, colour, {uv.x + uv.w, uv.y + uv.h}});
    verts_.push_back({{d.x, d.y + d.h}, colour, {uv.x, uv.y + uv.h}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Renderer::flush(SDL_Texture* texture) {
    // With nothing collected no draw call is made. The buffers are emptied either way, so the next
    // batch counts from 0 again.
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, texture, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    verts_.clear();
    indices_.clear();
}

void Renderer::pushClip(const PixelRect& r) {
    SDL_Rect rect = toPixels(r);
    if (!clips_.empty()) {
        SDL_Rect inter;
        // A clip that misses the one around it is still pushed, as an empty rectangle, so that its
        // pop finds an entry of its own.
        if (!SDL_IntersectRect(&rect, &clips_.back(), &inter)) inter = {rect.x, rect.y, 0, 0};
        rect = inter;
    }
    clips_.push_back(rect);
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty clip rectangle would switch clipping off in SDL; clip to one hidden pixel instead.
    SDL_Rect r = clips_.back();
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::popClip() {
    // A pop without a push is ignored. Otherwise the clip below can be applied as it stands, since
    // it was cut to its surroundings when pushed.
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

} // namespace tessera
