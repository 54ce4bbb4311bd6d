#pragma once
// The number labels over the picture are thousands of glyphs that mostly stand still.
// A big group of glyph runs is drawn once into a layer the size of the part of the screen
// where they can show (under the clip, between the opaque bars drawn over them) and the
// layer is reused while the glyphs stay the same, so a still frame costs one quad instead
// of thousands. A pattern laid over the glyphs (the picture's grid) goes into the layer
// with them, so a still frame blends one layer instead of two. While a pan or a pinch
// moves the labels, the layer moves and scales with them, and only what it does not hold
// (glyphs and pattern coming into view) is drawn; the labels are drawn afresh into it
// when the movement stops or has drifted too far.
// Where the renderer cannot keep such a layer (no render targets or custom blending, as
// with the software renderer) the glyphs are simply drawn each frame.
#include "engine/draw_list.h"

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace tessera {

class GlyphLayer {
public:
    // Fewer glyphs than this are drawn directly.
    static constexpr std::size_t kMinGlyphs = 1500;
    // How far the layer is scaled before its glyphs are too blurred or too sharp-edged.
    static constexpr float kMaxDrift = 1.25f;

    // What the layer's content is drawn with. Rectangles are in screen pixels.
    class Painter {
    public:
        virtual ~Painter() = default;
        // The glyphs of `run` clipped to `keep`, leaving out what lies inside `skip`.
        virtual void glyphs(const GlyphRun& run, const SDL_FRect& keep, const SDL_FRect* skip) = 0;
        // The part of the tiled quad `quad` inside `keep`.
        virtual void pattern(const TexturedQuad& quad, const SDL_FRect& keep) = 0;
        // Where the target's top-left corner lies on screen, from now on: the layer's
        // origin while drawing into it, (0, 0) after.
        virtual void shift(SDL_FPoint origin) = 0;
    };

    explicit GlyphLayer(SDL_Renderer* renderer);
    ~GlyphLayer();
    GlyphLayer(const GlyphLayer&) = delete;
    GlyphLayer& operator=(const GlyphLayer&) = delete;

    // Whether `runs` are enough glyphs to go through a layer.
    static bool worthALayer(std::span<const GlyphRun* const> runs);
    // Draws `runs` and then `pattern` (when given) through the layer, which covers `area`
    // of the screen (nothing outside it shows), drawing them into it with `painter` when
    // they have changed. false: not through a layer (not possible here).
    bool draw(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, const SDL_Rect& area, Painter& painter);
    std::uint64_t redraws() const { return redraws_; }
    std::uint64_t moves() const { return moves_; }   // frames drawn by moving the layer
    SDL_Rect covers() const { return area_; }        // the part of the screen the layer covers
    // The GPU lost the layer's pixels: draw it afresh next time.
    void invalidate() {
        hash_ = 0;
        held_.clear();
        pattern_ = {};
    }

    // A label run as the layer holds it: which state of which label, where, and the part
    // of the layer its glyphs cover.
    struct Held {
        LabelSource source;
        SDL_FRect bounds{};
    };
    // The pattern as the layer holds it; texture 0: none.
    struct Pattern {
        std::uint64_t texture = 0, revision = 0;
        Rect source;
        PixelRect dest;
        Colour tint;
        Vec2 tiling;
        friend bool operator==(const Pattern&, const Pattern&) = default;
    };

private:
    bool ready(const SDL_Rect& area);
    SDL_FRect area() const;
    bool drawHashed(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, Painter& painter);
    bool drawLabels(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, Painter& painter);
    bool drawMoved(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, Painter& painter);
    void redraw(std::span<const GlyphRun* const> runs, const TexturedQuad* pattern, Painter& painter);
    void copy(const SDL_FRect* to);

    SDL_Renderer* renderer_;
    SDL_Texture* layer_ = nullptr;
    SDL_Rect area_{};                  // the part of the screen the layer covers
    std::uint64_t hash_ = 0;           // of the runs in the layer, when they are not labels
    std::vector<Held> held_;           // the labels in the layer
    Pattern pattern_;                  // the pattern over them
    std::vector<LabelSource> last_;    // the labels as the last frame placed them
    SDL_Rect bounds_{};                // the part of the layer that holds glyphs, in its own pixels
    bool unsupported_ = false;
    std::uint64_t redraws_ = 0, moves_ = 0;
};

} // namespace tessera
