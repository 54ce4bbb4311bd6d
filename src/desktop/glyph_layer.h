#pragma once
// The number labels over the picture are thousands of glyphs that mostly stand still.
// A big run of glyphs is drawn once into a screen-sized layer and the layer is reused
// while the glyphs stay the same, so a still frame costs one quad instead of thousands.
// Where the renderer cannot keep such a layer (no render targets or custom blending,
// as with the software renderer) the glyphs are simply drawn each frame.
#include "engine/draw_list.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <span>

namespace tessera {

class GlyphLayer {
public:
    // Fewer glyphs than this are drawn directly.
    static constexpr std::size_t kMinGlyphs = 1500;

    explicit GlyphLayer(SDL_Renderer* renderer);
    ~GlyphLayer();
    GlyphLayer(const GlyphLayer&) = delete;
    GlyphLayer& operator=(const GlyphLayer&) = delete;

    // Draws `runs` through the layer, drawing them into it with `drawRuns` when they have
    // changed. false: not through a layer (too few glyphs, or not possible here).
    bool draw(std::span<const GlyphRun* const> runs, const std::function<void()>& drawRuns);
    std::uint64_t redraws() const { return redraws_; }
    // The GPU lost the layer's pixels: draw it afresh next time.
    void invalidate() { hash_ = 0; }

private:
    bool ready(int w, int h);

    SDL_Renderer* renderer_;
    SDL_Texture* layer_ = nullptr;
    int width_ = 0, height_ = 0;
    std::uint64_t hash_ = 0;
    bool unsupported_ = false;
    std::uint64_t redraws_ = 0;
};

} // namespace tessera
