#include "desktop/glyph_layer.h"

#include <algorithm>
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
    void add(const std::string& s) {
        for (char c : s) add(c);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// What the runs look like (a hash of everything that changes the drawn glyphs), and
// roughly where on screen they are: a glyph reaches at most one em from its pen.
struct Summary {
    std::uint64_t hash;
    SDL_Rect bounds;
};

Summary summarise(std::span<const GlyphRun* const> runs, int w, int h) {
    Hash hash;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const GlyphRun* run : runs) {
        hash.add(run->font);
        hash.add(run->pixelSize);
        hash.add(run->colour);
        for (const Glyph& g : run->glyphs) {
            hash.add(g.codepoint);
            hash.add(g.x);
            hash.add(g.y);
            x0 = std::min(x0, g.x - run->pixelSize), x1 = std::max(x1, g.x + run->pixelSize);
            y0 = std::min(y0, g.y - run->pixelSize), y1 = std::max(y1, g.y + run->pixelSize);
        }
    }
    SDL_Rect screen{0, 0, w, h}, box{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0) + 1,
                                     static_cast<int>(y1 - y0) + 1};
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_IntersectRect(&screen, &box, &bounds);
    return {hash.value(), bounds};
}

// The layer holds colours already multiplied by their alpha.
const SDL_BlendMode kPremultiplied =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

} // namespace

GlyphLayer::GlyphLayer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    unsupported_ = !SDL_RenderTargetSupported(renderer) || SDL_GetRendererInfo(renderer, &info) != 0 ||
                   (info.flags & SDL_RENDERER_SOFTWARE);
}

GlyphLayer::~GlyphLayer() {
    if (layer_) SDL_DestroyTexture(layer_);
}

bool GlyphLayer::ready(int w, int h) {
    if (layer_ && w == width_ && h == height_) return true;
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layer_ || SDL_SetTextureBlendMode(layer_, kPremultiplied) != 0) {
        unsupported_ = true;
        return false;
    }
    SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    width_ = w, height_ = h;
    hash_ = 0;
    return true;
}

bool GlyphLayer::draw(std::span<const GlyphRun* const> runs, const std::function<void()>& drawRuns) {
    if (unsupported_) return false;
    std::size_t glyphs = 0;
    for (const GlyphRun* run : runs) glyphs += run->glyphs.size();
    int w = 0, h = 0;
    if (glyphs < kMinGlyphs || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || !ready(w, h)) return false;

    const Summary summary = summarise(runs, w, h);
    if (summary.hash != hash_) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        const bool clipped = SDL_RenderIsClipEnabled(renderer_);
        SDL_SetRenderTarget(renderer_, layer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        drawRuns();
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        hash_ = summary.hash;
        ++redraws_;
    }
    // Only the part that holds glyphs: the layer is mostly empty.
    if (summary.bounds.w > 0 && summary.bounds.h > 0) SDL_RenderCopy(renderer_, layer_, &summary.bounds, &summary.bounds);
    return true;
}

} // namespace tessera
