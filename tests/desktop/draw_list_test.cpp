// What the shown scene turns into: order, placement, hidden parts, opacity, clips, the
// number labels over the cells and laid-out texts.
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessera {
namespace {

// A 1080 x 1920 screen (one canvas unit a pixel) looking at 20 world units of height:
// 96 pixels a world unit, world (0, 0) at pixel (540, 960).
class DrawListTest : public ::testing::Test {
protected:
    // orthographicSize is half the height in view: 10 gives 20 units over 1920 pixels, the 96
    // pixels a unit that the expected numbers below are built on.
    DrawListTest() : engine(EngineConfig{dir.path(), dir.path(), 1080, 1920}) { engine.view().orthographicSize = 10; }

    // One texture pixel covers one world unit, so the default 10 x 10 sprite is 960 pixels wide on
    // this screen.
    GameObject* sprite(const std::string& name, int order, int w = 10, int h = 10, GameObject* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        o->spriteRenderer.emplace().sprite = makeSprite(makeTexture(w, h));
        o->spriteRenderer->sortingOrder = order;
        return o;
    }
    GameObject* canvas() {
        GameObject* c = engine.createObject("Canvas");
        c->canvas = CanvasRoot{};
        c->rect = RectLayout::stretch();
        return c;
    }
    // A fixed-size element sits in the middle of its parent: 400 x 300 on the canvas starts at
    // pixel (340, 810).
    GameObject* element(GameObject& parent, const std::string& name, Vec2 size) {
        GameObject* e = parent.addChild(name);
        e->rect = RectLayout::fixed(size);
        return e;
    }
    // Builds a cell-grid label at order 2, so a sprite of order 0 lies under it and one of order 3
    // above it. One cell of the grid is one world unit.
    GameObject* label(const std::string& text, Vec3 at, float fontSize = 0.5f) {
        GameObject* o = engine.createObject("Font");
        o->localPosition = at;
        Text& t = o->text.emplace();
        t.text = text;
        t.fontSize = fontSize;
        t.layout = TextLayout::CellGrid;
        t.sortingOrder = 2;
        return o;
    }
    DrawList build() { return buildDrawList(engine); }

    // Copies the commands of one type in drawing order. Because they are copies, the result may
    // outlive a temporary list such as the one build() returns.
    template <class T>
    static std::vector<T> all(const DrawList& l) {
        std::vector<T> out;
        for (auto& c : l.commands)
            if (auto* t = std::get_if<T>(&c)) out.push_back(*t);
        return out;
    }
    static std::vector<Glyph> glyphs(const DrawList& l) {
        std::vector<Glyph> out;
        for (auto& run : all<GlyphRun>(l)) out.insert(out.end(), run.glyphs.begin(), run.glyphs.end());
        return out;
    }

    // Declared before the engine, which gets its path on construction; members are destroyed in
    // reverse, so the folder outlives the engine.
    testing::TempFolder dir;
    Engine engine;
};

// a and c share order 2 and differ only in when they were created, so b, a, c is the one result a
// stable sort can give. The panel has no texture and therefore becomes a shape.
TEST_F(DrawListTest, WorldSortsStablyByOrderAndTheUiComesAfterIt) {
    GameObject* a = sprite("a", 2);
    GameObject* b = sprite("b", 0);
    GameObject* c = sprite("c", 2);
    element(*canvas(), "panel", {100, 100})->image.emplace();
    DrawList l = build();
    ASSERT_EQ(l.commands.size(), 4u);
    auto quads = all<TexturedQuad>(l);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].texture, b->spriteRenderer->sprite->texture);
    EXPECT_EQ(quads[1].texture, a->spriteRenderer->sprite->texture);
    EXPECT_EQ(quads[2].texture, c->spriteRenderer->sprite->texture);
    EXPECT_TRUE(std::holds_alternative<ShapeQuad>(l.commands[3]));
}

// Covers three ways of hiding: an inactive sprite parent, a disabled text and an inactive panel.
// The child sprite and the inner element stay active themselves, so only their ancestors can hide
// them.
TEST_F(DrawListTest, HiddenObjectsAndAllUnderThemDrawNothing) {
    GameObject* parent = sprite("parent", 0);
    sprite("child", 1, 4, 4, parent);
    parent->setActive(false);
    GameObject* off = label("  1  \n", {0, 0, 0});
    off->text->enabled = false;
    GameObject* ui = canvas();
    GameObject* panel = element(*ui, "panel", {100, 100});
    panel->image.emplace();
    element(*panel, "inside", {10, 10})->image.emplace();
    panel->setActive(false);
    EXPECT_TRUE(build().commands.empty());
}

TEST_F(DrawListTest, SpritesLandWhereTheViewSeesThem) {
    GameObject* s = sprite("picture", 0);
    s->localPosition = {2, 0, 0};
    auto quads = all<TexturedQuad>(build());
    ASSERT_EQ(quads.size(), 1u);
    // Ten units centred on x = 2 reach from -3 to 7, so the left edge is at pixel 540 - 288 = 252.
    // The top edge, at y = 5, is at 960 - 480 = 480, since pixel rows count downward.
    EXPECT_EQ(quads[0].dest, (PixelRect{540 - 3 * 96, 960 - 5 * 96, 960, 960}));
    EXPECT_EQ(quads[0].source, (Rect{0, 0, 10, 10}));
    EXPECT_TRUE(quads[0].nearest);
}

TEST_F(DrawListTest, NumberFieldsSitCentredOverTheirCellsRowByRowUpward) {
    label("  7   42 \n123\n", {0, 0, 0});
    const FontMetrics& m = approximateFontMetrics();
    const float px = 0.5f * 96;
    // A glyph's x is its left edge, so half its advance is added before comparing with the centre
    // of its place in the cell.
    auto centreOf = [&](const Glyph& g) { return g.x + m.advance("DejaVuSans", g.codepoint) * px / 2; };
    auto g = glyphs(build());
    ASSERT_EQ(g.size(), 6u);
    struct Expected { char32_t c; float cellX; float row; };
    // The places follow from a digit taking a third of a cell and a space a sixth: "  7  ", " 42 "
    // and "123" each fill exactly one cell. In " 42 " the 4 is centred at 1/6 + 1/6 = 1/3 of its
    // cell. The second line lies one cell higher, at pixel row 864.
    const Expected expected[] = {{'7', 0.5f, 0}, {'4', 1 + 1 / 3.f, 0}, {'2', 1 + 2 / 3.f, 0},
                                 {'1', 1 / 6.f, 1}, {'2', 0.5f, 1}, {'3', 5 / 6.f, 1}};
    for (std::size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(g[i].codepoint, expected[i].c) << i;
        EXPECT_NEAR(centreOf(g[i]), 540 + expected[i].cellX * 96, 0.01) << i;
        EXPECT_NEAR(g[i].y, 960 - expected[i].row * 96, 0.01) << i;
    }
}

TEST_F(DrawListTest, LabelsOfUnreadablySmallCellsAreLeftOut) {
    label("  1  \n", {0, 0, 0});
    // With one unit a cell, a cell is 1920 / (2 * orthographicSize) pixels. Solving that for one
    // pixel under and then one pixel over the limit tests both sides of it.
    engine.view().orthographicSize = 1920 / (2 * (kMinLabelCellPixels - 1)); // 8-pixel cells
    EXPECT_TRUE(glyphs(build()).empty());
    engine.view().orthographicSize = 1920 / (2 * (kMinLabelCellPixels + 1));
    EXPECT_EQ(glyphs(build()).size(), 1u);
}

TEST_F(DrawListTest, OnlyTheLabelFieldsInViewAreDrawn) {
    // 200 cells a row, 300 rows, the view shows about 11 x 20 cells of it.
    std::string row;
    // Each five-character field is one cell with a single digit, so counting glyphs counts the
    // cells drawn.
    for (int i = 0; i < 200; ++i) row += "  5  ";
    std::string text;
    for (int k = 0; k < 300; ++k) text += row + "\n";
    // Placed so that its 200 x 300 cells reach well past the view on every side, which means that
    // all four edges have to cull.
    label(text, {-100, -150, 0});
    auto g = glyphs(build());
    // The view is 1080 / 96 = 11.25 cells wide and 20 high. At least 220 digits must therefore be
    // there, while the upper bound of 360 leaves room for a few cells of slack, out of 60000 in
    // the text.
    EXPECT_GT(g.size(), 11u * 20);
    EXPECT_LT(g.size(), 15u * 24);
    for (const Glyph& glyph : g) {
        EXPECT_GT(glyph.x, -2 * 96);
        EXPECT_LT(glyph.x, 1080 + 96);
        EXPECT_GE(glyph.y, -96); // one row of slack above the view
        EXPECT_LT(glyph.y, 1920 + 2 * 96);
    }
}

// A list built again every frame lays a label out only when it changed or moved, and the
// runs then say so: the same revision while the text stands, the new place when it moved.
TEST_F(DrawListTest, LabelsAreLaidOutAgainOnlyWhenTheyChangeOrMove) {
    GameObject* numbers = label("  7   42 \n", {0, 0, 0});
    DrawList list;
    auto runOf = [&] {
        // Refills one list that lives through the whole test, as a running game would; build()
        // starts from a new list and so serves as the reference for a full layout.
        buildDrawList(engine, approximateFontMetrics(), list);
        auto runs = all<GlyphRun>(list);
        EXPECT_EQ(runs.size(), 1u);
        // The check on the count does not stop the test, so an empty result has to be handled
        // before front() is called.
        return runs.empty() ? GlyphRun{} : runs.front();
    };
    auto freshGlyphs = [&] { return glyphs(build()); };
    // Compares positions exactly, without tolerance: a run that was only moved or scaled must
    // equal a fresh layout to the last bit.
    auto sameGlyphs = [](const std::vector<Glyph>& a, const std::vector<Glyph>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Glyph& x, const Glyph& y) {
                   return x.codepoint == y.codepoint && x.x == y.x && x.y == y.y;
               });
    };

    const GlyphRun first = runOf();
    EXPECT_NE(first.label.key, 0u);
    const GlyphRun still = runOf();
    EXPECT_EQ(still.label, first.label);
    EXPECT_TRUE(sameGlyphs(still.glyphs, first.glyphs));

    numbers->localPosition = {2, 1, 0}; // panned: same text, new place
    const GlyphRun moved = runOf();
    // The revision follows the content and the origin follows the place: (2, 1) in the world is
    // pixel (732, 864), while the text keeps its old revision.
    EXPECT_EQ(moved.label.revision, first.label.revision);
    EXPECT_EQ(moved.label.origin, (Vec2{540 + 2 * 96, 960 - 96}));
    EXPECT_TRUE(sameGlyphs(moved.glyphs, freshGlyphs()));
    // Every glyph moved with the label's origin.
    for (std::size_t i = 0; i < moved.glyphs.size(); ++i) {
        EXPECT_FLOAT_EQ(moved.glyphs[i].x - first.glyphs[i].x, 2 * 96);
        EXPECT_FLOAT_EQ(moved.glyphs[i].y - first.glyphs[i].y, -96);
    }

    engine.view().orthographicSize = 5; // pinched: twice the pixels a unit
    const GlyphRun zoomed = runOf();
    EXPECT_EQ(zoomed.label.revision, first.label.revision);
    // Half the visible height means 192 pixels a unit instead of 96. Zoom is carried by the scale
    // alone, so the revision again stays.
    EXPECT_FLOAT_EQ(zoomed.label.scale, 2 * first.label.scale);
    EXPECT_TRUE(sameGlyphs(zoomed.glyphs, freshGlyphs()));

    // The 42 gives way to as many spaces, which keeps the line's length and leaves the 7 as the
    // only glyph.
    numbers->text->text = "  7      \n"; // a cell coloured over
    const GlyphRun changed = runOf();
    EXPECT_NE(changed.label.revision, first.label.revision);
    EXPECT_EQ(changed.glyphs.size(), 1u);
    // Colour counts as content too: changing it alone, with text and place untouched, must give a
    // new revision.
    numbers->text->colour = Colour{0, 0, 0, 0.5f};
    EXPECT_NE(runOf().label.revision, changed.label.revision);
}

// Cell layers lying on one another are drawn as one composed texture (without blending when
// opaque); the numbers of cells the layers above the labels cover are left out, a cell
// covered since is drawn over the labels, and a cell only partly covered, through which
// its number would show, keeps the layers apart.
TEST_F(DrawListTest, CellLayersComposeIntoOneQuadAndHideTheNumbersTheyCover) {
    // The layers have orders 0 and 3 and the label has 2, so the numbers lie between them. That is
    // why an opaque cell of the upper layer hides its number.
    GameObject* grey = sprite("grey", 0, 3, 1);
    GameObject* colour = sprite("colour", 3, 3, 1);
    for (GameObject* layer : {grey, colour}) layer->spriteRenderer->cellLayer = true;
    Texture& below = *grey->spriteRenderer->sprite->texture;
    Texture& above = *colour->spriteRenderer->sprite->texture;
    for (int x = 0; x < 3; ++x) below.setPixel(x, 0, Colour{0.5f, 0.5f, 0.5f, 1});
    above.setPixel(0, 0, Colour{1, 0, 0, 1}); // coloured before the labels were laid out
    below.apply();
    above.apply();
    // Starts at the left edge of the three-unit-wide layers, x = -1.5, so the fields 1, 2 and 3
    // fall on the cells 0, 1 and 2.
    label("  1    2    3  \n", {-1.5f, -0.5f + 0.285f, 0});
    DrawList list;
    // Returns a copy, so a result already taken stays as it was when the shared list is refilled.
    auto frame = [&] {
        buildDrawList(engine, approximateFontMetrics(), list);
        return list;
    };

    DrawList l = frame();
    auto quads = all<TexturedQuad>(l);
    ASSERT_EQ(quads.size(), 1u);
    // Grey is opaque in every cell, so the composed texture has no transparent pixel and needs no
    // blending, although the upper layer alone is mostly clear.
    EXPECT_FALSE(quads[0].blend);
    EXPECT_EQ(quads[0].dest, (PixelRect{540 - 1.5f * 96, 960 - 48, 3 * 96, 96}));
    const Texture& composed = *quads[0].texture;
    EXPECT_EQ(composed.getPixel(0, 0), above.getPixel(0, 0));
    EXPECT_EQ(composed.getPixel(1, 0), below.getPixel(1, 0));
    // Cell 0 was already red when the label was laid out, so its 1 is missing and the run begins
    // with the 2.
    ASSERT_EQ(glyphs(l).size(), 2u);
    EXPECT_EQ(glyphs(l)[0].codepoint, U'2');

    // Cell 2 is covered only after the layout. The glyphs are kept, and a second quad of just that
    // cell is drawn to hide the 3.
    above.setPixel(2, 0, Colour{0, 0, 1, 1}); // painted now
    above.apply();
    l = frame();
    quads = all<TexturedQuad>(l);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].source, (Rect{2, 0, 1, 1}));
    // Cell 2 begins half a unit right of the centre, at pixel 540 + 48 = 588, and is one cell of
    // 96 pixels in size.
    EXPECT_EQ(quads[1].dest, (PixelRect{540 + 0.5f * 96, 960 - 48, 96, 96}));
    EXPECT_EQ(quads[0].texture->getPixel(2, 0), above.getPixel(2, 0));
    EXPECT_EQ(glyphs(l).size(), 2u) << "the labels stand until enough cells are painted";

    above.setPixel(1, 0, Colour{0, 1, 0, 0.5f});
    above.apply();
    quads = all<TexturedQuad>(frame());
    ASSERT_EQ(quads.size(), 2u);
    // Compares the texture objects themselves, not their pixels: both layers must be drawn from
    // their own textures, with no composed one in use.
    EXPECT_EQ(quads[0].texture.get(), &below);
    EXPECT_EQ(quads[1].texture.get(), &above);
}

TEST_F(DrawListTest, OpacityGroupsMultiplyDownTheTree) {
    GameObject* ui = canvas();
    ui->opacityGroup = OpacityGroup{0.5f};
    GameObject* panel = element(*ui, "panel", {100, 100});
    panel->opacityGroup = OpacityGroup{0.5f};
    element(*panel, "card", {50, 50})->image.emplace().colour = Colour{1, 0, 0, 0.8f};
    auto shapes = all<ShapeQuad>(build());
    ASSERT_EQ(shapes.size(), 1u);
    // The card's own alpha is multiplied by the group of each ancestor: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(shapes[0].colour.a, 0.2f);
}

TEST_F(DrawListTest, ScrollViewsClipTheirChildrenOnly) {
    GameObject* ui = canvas();
    GameObject* list = element(*ui, "list", {400, 300});
    list->image.emplace();
    list->scrollView.emplace();
    element(*list, "content", {400, 900})->image.emplace();
    element(*ui, "after", {10, 10})->image.emplace();
    DrawList l = build();
    // The order is the list's own image, clip on, content, clip off, then the sibling. The list's
    // background is thus outside its own clip, and the pop must come before "after" or that would
    // be cut as well.
    ASSERT_EQ(l.commands.size(), 5u);
    EXPECT_TRUE(std::holds_alternative<ShapeQuad>(l.commands[0]));
    ASSERT_TRUE(std::holds_alternative<ClipPush>(l.commands[1]));
    EXPECT_EQ(std::get<ClipPush>(l.commands[1]).rect, (PixelRect{340, 810, 400, 300}));
    EXPECT_TRUE(std::holds_alternative<ShapeQuad>(l.commands[2]));
    EXPECT_TRUE(std::holds_alternative<ClipPop>(l.commands[3]));
    EXPECT_TRUE(std::holds_alternative<ShapeQuad>(l.commands[4]));
}

// Scaling applies to every length. The card of 400 x 200 becomes 200 x 100 around (540, 960), the
// corner radius 20 becomes 10, and the outline of 4 becomes 2 pixels on each side, hence 438, 908
// and 204 x 104. The outline is the first shape so that the card covers its middle.
TEST_F(DrawListTest, ScaledElementsShrinkAroundTheirPivotAndOutlinesGoUnderneath) {
    GameObject* card = element(*canvas(), "card", {400, 200});
    card->localScale = {0.5f, 0.5f, 1};
    Image& image = card->image.emplace();
    image.shape = ImageShape::Rounded;
    image.cornerRadius = 20;
    card->outline = Outline{Colour::black(), 4};
    auto shapes = all<ShapeQuad>(build());
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1].dest, (PixelRect{440, 910, 200, 100}));
    EXPECT_FLOAT_EQ(shapes[1].cornerRadius, 10);
    EXPECT_EQ(shapes[0].dest, (PixelRect{438, 908, 204, 104}));
    EXPECT_EQ(shapes[0].colour, Colour::black());
}

TEST_F(DrawListTest, UiTextsWrapAtSpacesAndCentreInTheirBox) {
    GameObject* e = element(*canvas(), "message", {200, 300});
    Text& t = e->text.emplace();
    t.text = "aaaa bbbb";
    t.fontSize = 50; // a word is 4 x 0.6 x 50 = 120 pixels: two words do not fit in 200
    auto g = glyphs(build());
    // The space at the break gives no glyph, so glyphs 0 to 3 are the first word and 4 to 7 the
    // second.
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[0].y, g[3].y);
    EXPECT_GT(g[4].y, g[3].y);
    // The box starts at pixel 440 and a word leaves 80 of its 200 pixels free, half of them on the
    // left, so the line begins at 480.
    EXPECT_NEAR(g[0].x, 440 + (200 - 120) / 2.0f, 0.01);
    // Two lines centred on the box's middle (pixel row 960).
    const FontMetrics& m = approximateFontMetrics();
    const float lineHeight = m.lineHeight("DejaVuSans") * 50;
    // Two lines centred on row 960 start one line height above it; the glyph's y is the baseline,
    // which lies an ascent below the top of its line.
    EXPECT_NEAR(g[0].y, 960 - lineHeight + m.ascent("DejaVuSans") * 50, 0.01);
    EXPECT_NEAR(g[4].y, g[0].y + lineHeight, 0.01);
}

} // namespace
} // namespace tessera
