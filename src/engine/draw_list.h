#pragma once
// What one frame shows, as platform-neutral commands the front end draws in order.
//
// All positions and sizes are screen pixels with the origin at the TOP LEFT and y
// downward (the way windows and SDL count), so the renderer draws them as they stand.
// Texture source rectangles are in texels of the Texture itself (row 0 at the bottom).
//
// Order: the world pass first (sprites and world texts, sorted by sortingOrder, stable),
// then each canvas in hierarchy order (canvases sorted by their sortingOrder, stable).
// Opacity groups are already multiplied into every colour.
#include "base/colour.h"
#include "engine/components.h"
#include "base/geometry.h"
#include "base/texture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tessera {

class Engine;

// Screen rectangle: x, y is the top-left corner.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

// How much of an element shows: Horizontal grows from the left, Vertical from the
// bottom, Radial clockwise from the top.
struct Fill {
    FillMethod method = FillMethod::None;
    float amount = 1;
};

struct TexturedQuad {
    TextureRef texture;
    std::uint64_t revision = 0;   // the texture's revision when the list was built
    Rect source;                  // texels, y up from the bottom row
    PixelRect dest;
    Colour tint = Colour::white();
    bool nearest = true;          // point sampling (pictures)
    Vec2 tiling{1, 1};            // the source repeats this often across the quad
    Fill fill;
    bool blend = true;            // false: every texel is opaque, drawn over what is there
};

struct ShapeQuad {
    ImageShape shape = ImageShape::Rectangle;
    PixelRect dest;
    Colour colour = Colour::white();
    float cornerRadius = 0;       // pixels, for Rounded
    Fill fill;
    float ringWidth = 0;          // pixels, for Ring
};

// A glyph at its pen position: the left end of its advance on the baseline.
struct Glyph {
    char32_t codepoint = 0;
    float x = 0, y = 0;
};

// Where a number label's glyphs come from, so the renderer can keep them in a layer
// without looking at every glyph: which label, which state of its text (the revision
// moves whenever its text, font, size or colour change), and where it stands. Every
// glyph of the run is at origin + scale * (a position fixed by key and revision).
struct LabelSource {
    std::uint64_t key = 0;        // 0: not a label; the renderer compares the glyphs
    std::uint64_t revision = 0;
    Vec2 origin;                  // the label's anchor on screen, pixels
    float scale = 0;              // pixels a world unit of the label
    friend bool operator==(const LabelSource&, const LabelSource&) = default;
};

struct GlyphRun {
    std::string font;             // "DejaVuSans", "DejaVuSans-Bold", "FontAwesome"
    float pixelSize = 0;          // em size in pixels
    Colour colour = Colour::black();
    std::vector<Glyph> glyphs;
    LabelSource label;
};

struct ClipPush {
    PixelRect rect;               // intersected with the clip already in force
};
struct ClipPop {};

using DrawCommand = std::variant<TexturedQuad, ShapeQuad, GlyphRun, ClipPush, ClipPop>;

// The number labels as the last build laid them out. A draw list built again every frame
// keeps them, and a label whose text and place did not change is not laid out again.
struct LabelLayouts {
    struct Entry {
        const void* object = nullptr;
        const void* metrics = nullptr;    // the font metrics it was laid out with
        bool seen = false;                // drawn by the build under way
        std::string text, font;
        float fontSize = 0, aspect = 0;   // aspect: the label's y scale over its x scale
        Colour colour;
        std::uint64_t cover = 0;          // the revision of the hidden cells it left out
        std::uint64_t revision = 0;
        LabelSource laidOut;              // what `run` was laid out for; key 0: nothing yet
        float viewWidth = 0, viewHeight = 0;
        GlyphRun run;                     // the glyphs while they are not in the commands
        std::ptrdiff_t command = -1;      // where the run stands in the commands
    };
    std::vector<Entry> entries;
    std::uint64_t lastRevision = 0;
};

// A picture's cell layers composed into one texture (see draw_list_picture.h), kept by a
// draw list built again every frame and brought up to date where the layers changed.
struct CellComposite {
    std::vector<std::uint64_t> sources, revisions;   // the layers' textures, bottom first
    std::size_t below = 0;             // how many lie below the number labels
    TextureRef texture;                // the composed texels
    std::vector<std::uint8_t> cover;   // per cell, the layers above the labels: 0 clear, 1 opaque, 2 between
    int partlyCovered = 0, translucent = 0;   // cells of cover 2; composed texels not opaque
    // The labels leave out the numbers of the cells covered as of `labelCover`; cells
    // covered since are `patches`, drawn over the labels one by one.
    std::vector<std::uint8_t> labelCover;
    std::uint64_t labelRevision = 0;
    std::vector<int> patches;
};

struct DrawList {
    int width = 0, height = 0;    // the screen, pixels
    Colour clear = Colour::white();
    std::vector<DrawCommand> commands;
    LabelLayouts labels;
    CellComposite composite;

    template <class Command>
    void add(Command command) {
        commands.emplace_back(std::in_place_type<Command>, std::move(command));
    }
};

// Glyph widths for laying out texts, in ems (pixels at a 1-pixel font size). The desktop
// renderer answers from the real fonts; approximateFontMetrics() is close to DejaVu Sans.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float advance(std::string_view font, char32_t codepoint) const = 0;
    virtual float ascent(std::string_view font) const = 0;   // baseline below the top of a line
    virtual float lineHeight(std::string_view font) const = 0;
};
const FontMetrics& approximateFontMetrics();

// Number labels narrower than this many pixels a cell are left out: nobody can read them.
inline constexpr float kMinLabelCellPixels = 9;

void buildDrawList(const Engine& engine, const FontMetrics& metrics, DrawList& out); // reuses out's storage
DrawList buildDrawList(const Engine& engine, const FontMetrics& metrics);
DrawList buildDrawList(const Engine& engine);

// Decodes UTF-8, one code point at a time; a broken sequence gives U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& i);

} // namespace tessera
