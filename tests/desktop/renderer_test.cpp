// The SDL renderer draws what the draw list says: the right texels the right way up,
// partial fills, smooth round shapes, clips and text.
#include "software_target.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace tessera {
namespace {

using testing::Rgba;
using testing::SoftwareTarget;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};

TEST(Renderer, PicturesKeepRowZeroAtTheBottomAndFollowNewRevisions) {
    SoftwareTarget target(20, 20);
    auto t = makeTexture(2, 2);
    t->setPixel(0, 0, Colour{1, 0, 0, 1});  // bottom left
    t->setPixel(1, 1, Colour{0, 0, 1, 1});  // top right
    t->apply();
    DrawList l = target.list();
    l.add(TexturedQuad{t, t->revision(), {0, 0, 2, 2}, {0, 0, 20, 20}});
    target.draw(l);
    EXPECT_EQ(target.at(2, 17), kRed);
    EXPECT_EQ(target.at(17, 2), (Rgba{0, 0, 255, 255}));

    t->setPixel(0, 0, Colour{0, 1, 0, 1});
    t->apply();
    std::get<TexturedQuad>(l.commands[0]).revision = t->revision();
    target.draw(l);
    EXPECT_EQ(target.at(2, 17), (Rgba{0, 255, 0, 255}));
}

// A painted cell sends only what changed since the last upload, however many revisions
// that took, and the screen shows every change.
TEST(Renderer, UploadsOnlyTheTexelsThatChanged) {
    SoftwareTarget target(80, 80);
    auto t = makeTexture(8, 8);
    t->apply();
    auto drawn = [&] {
        DrawList l = target.list();
        l.add(TexturedQuad{t, t->revision(), {0, 0, 8, 8}, {0, 0, 80, 80}});
        target.draw(l);
        return target.renderer().textures().uploadedTexels();
    };
    const std::uint64_t first = drawn();
    EXPECT_EQ(first, 64u);
    t->setPixel(2, 5, Colour{1, 0, 0, 1});
    t->apply();
    EXPECT_EQ(drawn(), first + 1);
    EXPECT_EQ(target.at(25, 25), kRed); // texel row 5 from the bottom is pixel row 2 from the top

    // Two cells in two revisions between frames: the box around both, 3 x 2 texels.
    t->setPixel(4, 0, Colour{0, 0, 1, 1});
    t->apply();
    t->setPixel(6, 1, Colour{0, 1, 0, 1});
    t->apply();
    EXPECT_EQ(drawn(), first + 1 + 6);
    EXPECT_EQ(target.at(45, 75), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(target.at(65, 65), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(drawn(), first + 7) << "nothing changed, nothing sent";

    // Too many revisions to know what changed: all of it.
    for (int i = 0; i < 20; ++i) {
        t->setPixel(0, 0, Colour{1, 0, 0, 1});
        t->apply();
    }
    EXPECT_EQ(drawn(), first + 7 + 64);
}

TEST(Renderer, TiledQuadsRepeatTheirSource) {
    SoftwareTarget target(30, 10);
    auto t = makeTexture(2, 1);
    t->setPixel(0, 0, Colour{1, 0, 0, 1});
    t->setPixel(1, 0, Colour::white());
    t->apply();
    DrawList l = target.list(Colour::black());
    l.add(TexturedQuad{t, t->revision(), {0, 0, 2, 1}, {0, 0, 30, 10}, Colour::white(), true, {3, 1}});
    target.draw(l);
    for (int tile = 0; tile < 3; ++tile) {
        EXPECT_EQ(target.at(tile * 10 + 2, 5), kRed) << tile;
        EXPECT_EQ(target.at(tile * 10 + 7, 5), kWhite) << tile;
    }
}

// Many tiles are baked as a smaller block drawn repeatedly; the pattern runs on unbroken
// across the blocks' edges, up to the partial last tile.
TEST(Renderer, ManyTilesRepeatTheirSourceAcrossBlocks) {
    SoftwareTarget target(405, 10);
    auto t = makeTexture(2, 1);
    t->setPixel(0, 0, Colour{1, 0, 0, 1});
    t->setPixel(1, 0, Colour::white());
    t->apply();
    DrawList l = target.list(Colour::black());
    l.add(TexturedQuad{t, t->revision(), {0, 0, 2, 1}, {0, 0, 405, 10}, Colour::white(), true, {40.5f, 1}});
    target.draw(l);
    for (int tile = 0; tile < 40; ++tile) {
        EXPECT_EQ(target.at(tile * 10 + 2, 5), kRed) << tile;
        EXPECT_EQ(target.at(tile * 10 + 7, 5), kWhite) << tile;
    }
    EXPECT_EQ(target.at(402, 5), kRed);
}

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    bool topLeft, topRight, bottomLeft, bottomRight;
};

class RendererFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(RendererFill, ShowsOnlyTheFilledPart) {
    const FillCase c = GetParam();
    SoftwareTarget target(40, 40);
    DrawList l = target.list();
    l.add(ShapeQuad{ImageShape::Rectangle, {0, 0, 40, 40}, Colour{1, 0, 0, 1}, 0, {c.method, c.amount}});
    target.draw(l);
    EXPECT_EQ(target.at(10, 10) == kRed, c.topLeft);
    EXPECT_EQ(target.at(30, 10) == kRed, c.topRight);
    EXPECT_EQ(target.at(10, 30) == kRed, c.bottomLeft);
    EXPECT_EQ(target.at(30, 30) == kRed, c.bottomRight);
}

INSTANTIATE_TEST_SUITE_P(Fills, RendererFill,
                         ::testing::Values(FillCase{"NotFilled", FillMethod::None, 0.2f, true, true, true, true},
                                           FillCase{"LeftHalf", FillMethod::Horizontal, 0.5f, true, false, true, false},
                                           FillCase{"BottomHalf", FillMethod::Vertical, 0.5f, false, false, true, true},
                                           FillCase{"QuarterClockwise", FillMethod::Radial, 0.25f, false, true, false, false},
                                           FillCase{"ThreeQuarters", FillMethod::Radial, 0.75f, false, true, true, true},
                                           FillCase{"Empty", FillMethod::Horizontal, 0, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Renderer, CirclesHaveSoftEdgesAndEmptyCorners) {
    SoftwareTarget target(64, 64);
    DrawList l = target.list();
    l.add(ShapeQuad{ImageShape::Circle, {0, 0, 64, 64}, Colour{1, 0, 0, 1}});
    target.draw(l);
    EXPECT_EQ(target.at(32, 32), kRed);
    EXPECT_EQ(target.at(1, 1), kWhite);
    std::set<int> greens; // red over white: partial coverage leaves green between 0 and 255
    for (int i = 0; i < 32; ++i) greens.insert(target.at(i, i)[1]);
    EXPECT_GE(greens.size(), 3u) << "no anti-aliased edge";
}

// A palette ring: only the band shows, clockwise from the top as far as its fill goes.
TEST(Renderer, RingsShowTheirBandAsFarAsTheirFill) {
    SoftwareTarget target(64, 64);
    DrawList l = target.list();
    l.add(ShapeQuad{ImageShape::Ring, {0, 0, 64, 64}, Colour{1, 0, 0, 1}, 0, {FillMethod::Radial, 0.3f}, 8});
    target.draw(l);
    EXPECT_EQ(target.at(32, 3), kRed) << "top of the band";
    EXPECT_EQ(target.at(60, 32), kRed) << "a quarter round, right";
    EXPECT_EQ(target.at(32, 32), kWhite) << "the hole";
    EXPECT_EQ(target.at(46, 18), kWhite) << "inside the band";
    EXPECT_EQ(target.at(32, 60), kWhite) << "half round: past the fill";
    EXPECT_EQ(target.at(3, 32), kWhite) << "three quarters round";
}

TEST(Renderer, RoundedRectanglesCutTheirCornersOnly) {
    SoftwareTarget target(100, 60);
    DrawList l = target.list();
    l.add(ShapeQuad{ImageShape::Rounded, {0, 0, 100, 60}, Colour{1, 0, 0, 1}, 20});
    target.draw(l);
    EXPECT_EQ(target.at(1, 1), kWhite);
    EXPECT_EQ(target.at(98, 58), kWhite);
    EXPECT_EQ(target.at(50, 1), kRed);
    EXPECT_EQ(target.at(1, 30), kRed);
    EXPECT_EQ(target.at(50, 30), kRed);
}

TEST(Renderer, ClipsNestAndEndWithTheirPop) {
    SoftwareTarget target(40, 40);
    DrawList l = target.list();
    l.add(ClipPush{{0, 0, 20, 40}});
    l.add(ClipPush{{10, 0, 30, 20}});
    l.add(ShapeQuad{ImageShape::Rectangle, {0, 0, 40, 40}, Colour{1, 0, 0, 1}});
    l.add(ClipPop{});
    l.add(ClipPop{});
    l.add(ShapeQuad{ImageShape::Rectangle, {0, 30, 40, 10}, Colour{0, 0, 1, 1}});
    target.draw(l);
    EXPECT_EQ(target.at(15, 5), kRed);     // inside both clips
    EXPECT_EQ(target.at(5, 5), kWhite);    // outside the inner one
    EXPECT_EQ(target.at(25, 5), kWhite);   // outside the outer one
    EXPECT_EQ(target.at(35, 35), (Rgba{0, 0, 255, 255}));
}

bool dark(Rgba p) { return p[0] < 128; }

TEST(Renderer, GlyphsSitOnTheirBaselineAndMissingOnesComeFromTheIconFont) {
    SoftwareTarget target(120, 60);
    if (!target.renderer().metrics().advance("DejaVuSans", '8')) GTEST_SKIP() << "no fonts";
    DrawList l = target.list();
    // "8" then the check mark, which only Font Awesome has.
    l.add(GlyphRun{"DejaVuSans", 40, Colour::black(), {{'8', 10, 45}, {0xF00C, 60, 45}}});
    target.draw(l);
    int left = 0, right = 0, below = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            if (!dark(target.at(x, y))) continue;
            if (y > 47) ++below;
            else if (x < 50) ++left;
            else ++right;
        }
    EXPECT_GT(left, 40);
    EXPECT_GT(right, 40);
    EXPECT_EQ(below, 0) << "glyphs hang below the baseline";
}

// A frame's new glyphs, in however many texts, go up to the atlas in one upload before
// anything is drawn; glyphs already there cost none.
TEST(Renderer, NewGlyphsOfAFrameGoUpInOneUpload) {
    SoftwareTarget target(200, 60);
    const GlyphAtlas& atlas = dynamic_cast<const GlyphAtlas&>(target.renderer().metrics());
    if (!atlas.hasFonts()) GTEST_SKIP() << "no fonts";
    DrawList l = target.list();
    l.add(GlyphRun{"DejaVuSans", 30, Colour::black(), {{'1', 10, 40}, {'2', 30, 40}}});
    l.add(ShapeQuad{ImageShape::Rectangle, {0, 50, 200, 10}, Colour{1, 0, 0, 1}});
    l.add(GlyphRun{"DejaVuSans-Bold", 30, Colour::black(), {{'3', 60, 40}, {'4', 80, 40}}});
    l.add(GlyphRun{"DejaVuSans", 20, Colour::black(), {{'5', 120, 40}}});
    const std::uint64_t before = atlas.uploads();
    target.draw(l);
    EXPECT_EQ(atlas.uploads(), before + 1);
    target.draw(l);
    EXPECT_EQ(atlas.uploads(), before + 1);
    EXPECT_TRUE(dark(target.at(15, 30)) || dark(target.at(18, 30)) || dark(target.at(20, 30)));
}

// Glyphs that stick out of the target are cut to it before they are drawn: what shows is
// the same as the part of the whole glyph that lies inside.
TEST(Renderer, GlyphsAtTheEdgeShowTheirInsidePart) {
    SoftwareTarget whole(80, 60), cut(80, 60);
    if (!whole.renderer().metrics().advance("DejaVuSans", '8')) GTEST_SKIP() << "no fonts";
    DrawList inside = whole.list(), across = cut.list();
    inside.add(GlyphRun{"DejaVuSans", 40, Colour::black(), {{'8', 30, 45}, {'8', 50, 45}}});
    // 20 pixels further left and 30 further up: over the left and the top edge.
    across.add(GlyphRun{"DejaVuSans", 40, Colour::black(), {{'8', 10, 15}, {'8', 30, 15}}});
    whole.draw(inside);
    cut.draw(across);
    int darkPixels = 0, differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const Rgba a = whole.at(x + 20, y + 30), b = cut.at(x, y);
            darkPixels += dark(b);
            differing += std::abs(a[0] - b[0]) > 8;
        }
    EXPECT_GT(darkPixels, 60);
    EXPECT_LE(differing, 4);
}

} // namespace
} // namespace tessera
