#pragma once
// Draws a DrawList with SDL_Renderer: on the GPU in a window, or with SDL's software
// renderer on a surface for headless pictures. Quads go through SDL_RenderGeometry so
// tints, partial fills and glyph batches cost one call each.
// renderer_glyphs.cpp holds what concerns the glyphs.
#include "desktop/glyph_atlas.h"
#include "desktop/glyph_layer.h"
#include "desktop/shape_textures.h"
#include "desktop/texture_cache.h"
#include "engine/draw_list.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

class Renderer : private GlyphLayer::Painter {
public:
    Renderer(SDL_Renderer* renderer, std::vector<std::string> fontDirs);

    // Clears to the list's colour and draws every command; the caller presents.
    void draw(const DrawList& list);
    const FontMetrics& metrics() const { return glyphs_; }
    // The GPU lost render targets (targetsOnly) or every texture: rebuild what is needed.
    void lost(bool targetsOnly);
    const TextureCache& textures() const { return textures_; }
    const GlyphLayer& glyphLayer() const { return layer_; }

private:
    static Uint8 channel(float c);
    static SDL_Color sdlColour(Colour c);
    // Every glyph the list needs, rasterised and uploaded in one go before drawing starts.
    void prepareGlyphs(const DrawList& list);
    // `keep` (when given): only the part of a tiled quad inside it.
    void drawQuad(const TexturedQuad& q, const SDL_FRect* keep = nullptr);
    void drawShape(const ShapeQuad& s);
    // The glyphs inside `keep` and outside `skip` (when given): what would stick out of the
    // target is cut off here, which is much cheaper than the rasteriser's clipping.
    void drawGlyphs(const GlyphRun& run, const SDL_FRect& keep, const SDL_FRect* skip);
    void glyphs(const GlyphRun& run, const SDL_FRect& keep, const SDL_FRect* skip) override { drawGlyphs(run, keep, skip); }
    void pattern(const TexturedQuad& quad, const SDL_FRect& keep) override { drawQuad(quad, &keep); }
    void shift(SDL_FPoint origin) override { shift_ = origin; }
    // Consecutive glyph runs from `i` on, through the layer when there are many, with the
    // grid over them; returns the command after what was drawn.
    std::size_t drawGlyphGroup(const DrawList& list, std::size_t i);
    // Where what is drawn from command `from` on can show: the clip in force, less the
    // opaque bars across it drawn later at its top and bottom (the top bar, the palette).
    SDL_Rect uncovered(const DrawList& list, std::size_t from) const;
    void pushClip(const PixelRect& r);
    void popClip();
    void applyClip();

    // Fills `verts_`/`indices_` with the quad's visible part and draws it.
    void drawFilled(SDL_Texture* texture, PixelRect dest, SDL_FRect uv, SDL_Color colour, const Fill& fill);
    void drawTiles(SDL_Texture* texture, PixelRect dest, SDL_FRect uv, SDL_Color colour, Vec2 tiling,
                   const SDL_FRect* keep);
    void drawNineSlice(SDL_Texture* disc, PixelRect dest, float radius, SDL_Color colour);
    void addQuad(PixelRect dest, SDL_FRect uv, SDL_Color colour);
    // The part `part` of the quad `dest` showing `uv`.
    void addPart(PixelRect dest, SDL_FRect uv, PixelRect part, SDL_Color colour);
    void flush(SDL_Texture* texture);

    // A frame can hold tens of thousands of glyphs; SDL and the driver each copy a draw's
    // vertices and keep their buffers as big as they ever grew, so long runs of glyphs
    // go over in draws of at most this many quads.
    static constexpr std::size_t kQuadsPerBatch = 2000;

    SDL_Renderer* renderer_;
    TextureCache textures_;
    ShapeTextures shapes_;
    GlyphAtlas glyphs_;
    GlyphLayer layer_;
    std::vector<const GlyphRun*> group_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SDL_FPoint shift_{0, 0};   // the target's top-left corner on screen
    int frames_ = 0;
    // Label runs whose glyphs are in the atlas: key, revision and size step.
    std::vector<std::array<std::uint64_t, 3>> preparedLabels_;
    std::uint64_t preparedGeneration_ = 0;
};

} // namespace tessera
