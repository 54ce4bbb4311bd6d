/*
 * Lays texts out as glyph runs and keeps the runs of number labels from one build to the next.
 * World and UI texts share one path that wraps, aligns and may add a border. Cell grid labels take
 * another: it walks only the rows and columns in view, and skips the layout while the label's
 * revision, place and view are unchanged. A kept run is moved into the commands when drawn, so
 * reclaimLabelRuns has to fetch it back before the next build, and forgetUnseenLabels afterwards
 * drops the labels that build did not draw.
 */
#include "engine/draw_list_text.h"

#include "engine/draw_list_picture.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tessera {
namespace {

// Close to DejaVu Sans, whose digits are exactly twice as wide as its space.
class ApproximateMetrics final : public FontMetrics {
public:
    float advance(std::string_view font, char32_t c) const override {
        if (font == "FontAwesome" && c >= 0xF000) return 0.857f;
        if (c == ' ') return 0.318f;
        if (c >= '0' && c <= '9') return 0.636f;
        if (c == '\n') return 0;
        return 0.6f;
    }
    float ascent(std::string_view) const override { return 0.928f; }
    float lineHeight(std::string_view) const override { return 1.164f; }
};

Colour withAlpha(Colour c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Advances of the ASCII glyphs of one font, looked up once per text.
class AdvanceCache {
public:
    // -1 marks an advance not looked up yet, so a width of 0 is kept like the others. The font
    // name is held as a view and must outlive the cache.
    AdvanceCache(const FontMetrics& m, std::string_view font) : m_(m), font_(font) { ascii_.fill(-1); }
    float operator()(char32_t c) {
        if (c >= ascii_.size()) return m_.advance(font_, c);
        float& a = ascii_[c];
        if (a < 0) a = m_.advance(font_, c);
        return a;
    }

private:
    const FontMetrics& m_;
    std::string_view font_;
    std::array<float, 128> ascii_;
};

struct Line {
    // Byte offsets into the text, end not included; the space or newline broken at belongs to no
    // line.
    std::size_t begin, end;
    float width;   // ems
};

// Greedy wrapping at spaces; a word longer than the width gets a line of its own.
std::vector<Line> wrapLines(std::string_view s, float maxEms, AdvanceCache& adv) {
    std::vector<Line> lines;
    std::size_t begin = 0, i = 0, lastSpace = std::string_view::npos;
    float width = 0, widthAtSpace = 0;
    while (i < s.size()) {
        std::size_t at = i;
        char32_t c = nextCodepoint(s, i);
        if (c == '\n') {
            lines.push_back({begin, at, width});
            begin = i, width = 0, lastSpace = std::string_view::npos;
            continue;
        }
        float a = adv(c);
        if (c == ' ') lastSpace = at, widthAtSpace = width;
        // With a limit of 3, letters 1 wide and a space of 0.5, "aa bb" breaks at the first b: 2.5
        // + 1 > 3. The line ends before the space with width 2, and i goes back so that the word
        // is measured again on its new line. Spaces themselves may hang over the limit.
        if (width + a > maxEms && lastSpace != std::string_view::npos && c != ' ') {
            lines.push_back({begin, lastSpace, widthAtSpace});
            begin = lastSpace + 1, i = begin, width = 0, lastSpace = std::string_view::npos;
            continue;
        }
        width += a;
    }
    // Runs even for a text ending in a newline, which thus has an empty last line that counts in
    // the height.
    lines.push_back({begin, s.size(), width});
    return lines;
}

void appendLines(GlyphRun& run, std::string_view s, const std::vector<Line>& lines, PixelRect r, TextAlign align,
                 float ascent, float lineHeight, AdvanceCache& adv) {
    float px = run.pixelSize;
    float top = r.y + (r.h - lines.size() * lineHeight * px) * 0.5f;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        float x = r.x;
        if (align == TextAlign::Centre) x += (r.w - line.width * px) * 0.5f;
        if (align == TextAlign::Right) x += r.w - line.width * px;
        float baseline = top + (ascent + k * lineHeight) * px;
        for (std::size_t i = line.begin; i < line.end;) {
            char32_t c = nextCodepoint(s, i);
            if (c != ' ') run.glyphs.push_back({c, x, baseline});
            x += adv(c) * px;
        }
    }
}

void appendText(const Text& t, const Outline* outline, PixelRect r, float px, float maxWidth, float alpha,
                const FontMetrics& m, DrawList& out) {
    Colour colour = withAlpha(t.colour, alpha);
    // Ruling out tiny sizes also keeps maxWidth / px below from dividing by zero.
    if (colour.a <= 0 || px <= 0.5f || t.text.empty()) return;
    AdvanceCache adv(m, t.font);
    GlyphRun run{t.font, px, colour, {}};
    appendLines(run, t.text, wrapLines(t.text, maxWidth / px, adv), r, t.align, m.ascent(t.font),
                m.lineHeight(t.font), adv);
    if (run.glyphs.empty()) return;
    if (outline) {
        // Four copies in the outline colour, shifted diagonally, under the text.
        float w = outline->width * px / t.fontSize;
        GlyphRun border{t.font, px, withAlpha(outline->colour, alpha), {}};
        for (Vec2 d : {Vec2{-w, -w}, Vec2{w, -w}, Vec2{-w, w}, Vec2{w, w}}) {
            border.glyphs = run.glyphs;
            for (Glyph& g : border.glyphs) g.x += d.x, g.y += d.y;
            out.add(border);
        }
    }
    out.add(std::move(run));
}

} // namespace

const FontMetrics& approximateFontMetrics() {
    // One object for the whole run of the program: label entries compare the metrics by address.
    static const ApproximateMetrics metrics;
    return metrics;
}

char32_t nextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i++);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || b >= 0xF8) return 0xFFFD;
    // The mask keeps the payload of the lead byte. For C3 A9, extra is 1 and the mask 0x1F, giving
    // 3; the next byte adds 0x29, so the result is 0xE9.
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so decoding goes on from it.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    return c;
}

namespace {

LabelLayouts::Entry& labelEntry(LabelLayouts& labels, const GameObject& o) {
    for (LabelLayouts::Entry& e : labels.entries)
        if (e.object == &o) return e;
    LabelLayouts::Entry& e = labels.entries.emplace_back();
    e.object = &o;
    return e;
}

// A new revision when what the glyphs are made of changed since the entry last saw it.
void noteContent(LabelLayouts& labels, LabelLayouts::Entry& e, const Text& t, float aspect, Colour colour,
                 const FontMetrics& m, std::uint64_t cover) {
    if (e.revision != 0 && e.text == t.text && e.font == t.font && e.fontSize == t.fontSize && e.aspect == aspect &&
        e.colour == colour && e.metrics == &m && e.cover == cover)
        return;
    e.text = t.text, e.font = t.font, e.fontSize = t.fontSize, e.aspect = aspect, e.colour = colour, e.metrics = &m;
    e.cover = cover;
    // One counter serves all labels, so an entry made anew for the same address cannot repeat an
    // earlier revision.
    e.revision = ++labels.lastRevision;
}

// Line k of the label is row k above its position; only the rows and fields in view are
// walked, one row of slack around the edges.
bool hidden(const LabelCover* cover, float x, float y) {
    if (!cover) return false;
    const Rect& b = cover->bounds;
    // floor, not a cast alone: -0.5 must become -1 and fall outside, where truncation would give
    // cell 0.
    const int cx = static_cast<int>(std::floor((x - b.x) / b.w * cover->width));
    const int cy = static_cast<int>(std::floor((y - b.y) / b.h * cover->height));
    return cx >= 0 && cy >= 0 && cx < cover->width && cy < cover->height &&
           cover->cells[static_cast<std::size_t>(cy) * cover->width + cx];
}

void layOutCells(const GameObject& o, const Text& t, const WorldTransform& view, const FontMetrics& m,
                 const LabelCover* cover, GlyphRun& run) {
    run.glyphs.clear();
    Vec3 scale = o.lossyScale();
    Vec3 p = o.position();
    float unitX = scale.x, unitY = scale.y;
    const float hw = view.halfWidthUnits(), hh = view.halfHeightUnits();
    // Row k stands at p.y + k * unitY. With hh = 10, p.y = -30 and unitY = 1, rows 19 to 41 are
    // walked; rows below 0 do not exist, hence the clamp.
    long kMin = std::max(0L, static_cast<long>(std::ceil((-hh - p.y) / unitY - 1)));
    long kMax = static_cast<long>(std::floor((hh - p.y) / unitY + 1));
    if (kMax < kMin) return;
    const float uMin = (-hw - p.x) / unitX - 1, uMax = (hw - p.x) / unitX;
    if (uMax < 0) return;

    const std::string& s = t.text;
    std::size_t pos = 0;
    for (long k = 0; k < kMin; ++k) {
        const void* nl = std::memchr(s.data() + pos, '\n', s.size() - pos);
        if (!nl) return;
        pos = static_cast<const char*>(nl) - s.data() + 1;
    }

    const float px = run.pixelSize;
    AdvanceCache adv(m, t.font);
    for (long k = kMin; k <= kMax && pos < s.size(); ++k) {
        const void* nl = std::memchr(s.data() + pos, '\n', s.size() - pos);
        std::size_t end = nl ? static_cast<const char*>(nl) - s.data() : s.size();
        float baseline = view.toScreen({0, p.y + k * unitY}).y;
        float u = 0;
        for (std::size_t i = pos; i < end && u <= uMax;) {
            char32_t c = nextCodepoint(s, i);
            // A space takes a sixth of a cell and other characters a third, so a space, two digits
            // and a space fill one cell: 1/6 + 2/3 + 1/6.
            if (c == ' ') {
                u += 1.0f / 6;
                continue;
            }
            const float x = p.x + (u + 1.0f / 6) * unitX;
            // Skipped glyphs still move u on, so the ones after them keep their place.
            if (u >= uMin && !hidden(cover, x, p.y + k * unitY)) {
                float centre = view.toScreen({x, 0}).x;
                run.glyphs.push_back({c, centre - adv(c) * px * 0.5f, baseline});
            }
            u += 1.0f / 3;
        }
        pos = end + 1;
    }
}

} // namespace

void appendCellGridText(const GameObject& o, const Text& t, float alpha, const WorldTransform& view,
                        const FontMetrics& m, DrawList& out, const LabelCover* cover) {
    Vec3 scale = o.lossyScale();
    float cellPx = view.pixelsPerUnit * std::abs(scale.x);
    Colour colour = withAlpha(t.colour, alpha);
    // Leaving before the entry is marked seen means that the kept layout of such a label is
    // dropped after the build.
    if (cellPx < kMinLabelCellPixels || std::abs(scale.y) <= 0 || colour.a <= 0) return;

    LabelLayouts::Entry& e = labelEntry(out.labels, o);
    e.seen = true;
    noteContent(out.labels, e, t, scale.y / scale.x, colour, m, cover ? cover->revision : 0);
    const LabelSource source{reinterpret_cast<std::uintptr_t>(&o), e.revision, view.toScreen(o.position().xy()),
                             view.pixelsPerUnit * scale.x};
    // The glyphs hold screen positions of what was in view, so panning, zooming or resizing also
    // needs a new layout.
    if (!(e.laidOut == source) || e.viewWidth != view.width || e.viewHeight != view.height) {
        e.run.font = t.font;
        e.run.pixelSize = t.fontSize * view.pixelsPerUnit * std::abs(scale.y);
        e.run.colour = colour;
        e.run.label = source;
        layOutCells(o, t, view, m, cover, e.run);
        e.laidOut = source;
        e.viewWidth = view.width, e.viewHeight = view.height;
    }
    // An empty result is remembered as well: laidOut matches next time and nothing is laid out.
    if (e.run.glyphs.empty()) return;
    // Taken before add, when the size is the index the run will get.
    e.command = static_cast<std::ptrdiff_t>(out.commands.size());
    out.add(std::move(e.run));
}

void reclaimLabelRuns(DrawList& out) {
    for (LabelLayouts::Entry& e : out.labels.entries) {
        e.seen = false;
        if (e.command < 0) continue;
        auto* run = e.command < static_cast<std::ptrdiff_t>(out.commands.size())
                        ? std::get_if<GlyphRun>(&out.commands[e.command])
                        : nullptr;
        // The key shows that the run at this index is still this label's.
        if (run && run->label.key == reinterpret_cast<std::uintptr_t>(e.object))
            e.run = std::move(*run);
        else
            e.laidOut = {}; // the commands were changed by hand: lay it out afresh
        e.command = -1;
    }
}

void forgetUnseenLabels(LabelLayouts& labels) {
    std::erase_if(labels.entries, [](const LabelLayouts::Entry& e) { return !e.seen; });
}

void appendWorldText(const GameObject& o, const Text& t, float alpha, const WorldTransform& view,
                     const FontMetrics& m, DrawList& out) {
    Vec2 at = view.toScreen(o.position().xy());
    float px = t.fontSize * view.pixelsPerUnit * std::abs(o.lossyScale().y);
    // The huge width leaves newlines as the only breaks, and with no size to the rectangle the
    // text is aligned about the anchor: Right ends there, Centre straddles it.
    appendText(t, nullptr, {at.x, at.y, 0, 0}, px, 1e9f, alpha, m, out);
}

void appendUiText(const Text& t, const Outline* outline, PixelRect r, float unit, float alpha,
                  const FontMetrics& m, DrawList& out) {
    appendText(t, outline, r, t.fontSize * unit, r.w, alpha, m, out);
}

} // namespace tessera
