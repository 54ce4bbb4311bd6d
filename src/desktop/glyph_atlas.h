#pragma once
// Text with SDL_ttf: glyphs are rasterised once per font and size step into atlas pages,
// then drawn as tinted quads. Between beginBatch() and endBatch() new glyphs are only
// rasterised into memory, and go up to the GPU at the end, one upload per shelf of new
// glyphs: uploads in the middle of drawing cost the renderer a stall each. Only the
// glyphs waiting to go up are kept in memory, not a copy of the pages. Sizes are rounded
// up to a few steps so a zoom does not rasterise every size on its way. A glyph missing
// from a font comes from the next font that has it (the palette labels mix digits and the
// check mark of the icon font). Also answers the glyph widths the draw list lays texts out with.
#include "engine/draw_list.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessera {

// The size step a glyph of `pixelSize` pixels is rasterised at.
int glyphSizeStep(float pixelSize);

class GlyphAtlas final : public FontMetrics {
public:
    static constexpr int kPageSize = 512;
    // `fontDirs`: folders searched in order for the font files.
    GlyphAtlas(SDL_Renderer* renderer, std::vector<std::string> fontDirs);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Placed {
        SDL_Texture* page = nullptr;
        SDL_Rect source{};
        float offsetX = 0, offsetY = 0;   // top left of the bitmap from the pen, at the step size
        int step = 0;
    };
    // nullptr when no font has the glyph. Valid until the next beginFrame().
    const Placed* glyph(std::string_view font, float pixelSize, char32_t codepoint);
    // Starts over when the atlas has grown past its budget (after many sizes were used).
    void beginFrame();
    void beginBatch() { batching_ = true; }
    void endBatch();
    std::uint64_t uploads() const { return uploads_; }
    // Moves whenever the rasterised glyphs are forgotten.
    std::uint64_t generation() const { return generation_; }
    // Forgets every rasterised glyph (the renderer lost its textures).
    void clear() { clearPages(); }
    bool hasFonts() const;

    float advance(std::string_view font, char32_t codepoint) const override;
    float ascent(std::string_view font) const override;
    float lineHeight(std::string_view font) const override;

private:
    struct Face;
    // New glyphs on one shelf of a page, rasterised but not uploaded yet: the part of the
    // shelf right of the glyphs already there, with the gaps after each glyph (zero).
    struct Strip {
        SDL_Rect rect{};
        std::vector<Uint32> pixels;   // ARGB, kPageSize - rect.x a row
    };
    struct Page {
        SDL_Texture* texture;
        int x = 0, y = 0, shelf = 0;
        std::vector<Strip> pending;
    };
    static void stage(Page& page, const SDL_Rect& at, const SDL_Surface& argb);
    void upload(Page& page);
    Face* face(std::string_view name) const;
    Face* faceWith(std::string_view name, char32_t codepoint) const;
    bool place(int w, int h, SDL_Rect& at);
    void clearPages();

    SDL_Renderer* renderer_;
    std::vector<std::string> dirs_;
    mutable std::vector<std::unique_ptr<Face>> faces_;
    mutable std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<std::uint64_t, Placed> glyphs_;
    std::vector<Page> pages_;
    bool ttfReady_ = false;
    bool batching_ = false;
    std::uint64_t uploads_ = 0, generation_ = 0;
};

} // namespace tessera
