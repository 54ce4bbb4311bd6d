// The picture maker's promises on sources that tempt it to break them: smooth shading
// (many near shades), lone specks, thin shapes and odd sizes.
#include "base/lab.h"
#include "tessera_content/picture_maker.h"
#include "tessera_content/picture_textures.h"

#include "base/colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tessera::content {
namespace {

// A shaded ball: a radial light-to-dark sweep of one hue on a transparent ground.
RgbaImage shadedBall(int side) {
    RgbaImage image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = (x + 0.5f) / side - 0.35f, dy = (y + 0.5f) / side - 0.35f;
            const float r = std::hypot((x + 0.5f) / side - 0.5f, (y + 0.5f) / side - 0.5f);
            const float light = std::clamp(1.0f - 1.6f * std::hypot(dx, dy), 0.05f, 1.0f);
            image.at(x, y) = {0.9f * light, 0.3f * light + 0.1f, 0.2f * light, r < 0.48f ? 1.0f : 0.0f};
        }
    return image;
}

std::vector<int> countsOf(const Picture& p) {
    std::vector<int> counts(p.palette.size(), 0);
    for (int cell : p.cells)
        if (cell != Picture::kBlank) ++counts[cell];
    return counts;
}

TEST(PictureMaker, ShadingEndsInClearlyDifferentColoursOfSeveralCellsEach) {
    const Picture p = makePicture(shadedBall(136), {40, 24});
    ASSERT_GE(p.palette.size(), 2u);
    for (std::size_t i = 0; i < p.palette.size(); ++i)
        for (std::size_t j = i + 1; j < p.palette.size(); ++j)
            EXPECT_GE(deltaE(toLab(p.palette[i]), toLab(p.palette[j])), kMinColourDistance) << i << " " << j;
    for (int n : countsOf(p)) EXPECT_GE(n, kMinCellsPerColour);
}

TEST(PictureMaker, PaletteBytesDecodeToExactTenths) {
    // Every tenth k / 10 must be stored as the byte the game reads back as k / 10.
    for (int k = 0; k <= 10; ++k) {
        const float stored = tenthByte(k / 10.0f) / 255.0f;
        EXPECT_EQ(roundColorToTenth({stored, stored, stored, 1}).r, k / 10.0f) << k;
    }
    const Picture p = makePicture(shadedBall(100), {32, 16});
    for (const Rgba& c : p.palette)
        for (float channel : {c.r, c.g, c.b}) EXPECT_FLOAT_EQ(channel * 10, std::round(channel * 10));
}

TEST(PictureMaker, ALoneSpeckIsAbsorbedAndASmallColourGivenAway) {
    // A green field with one red pixel and a blue pair: neither is worth a button.
    RgbaImage image(30, 30);
    for (auto& px : image.pixels) px = {0.2f, 0.7f, 0.3f, 1};
    image.at(10, 10) = {0.9f, 0.1f, 0.1f, 1};
    image.at(20, 20) = image.at(21, 20) = {0.1f, 0.2f, 0.9f, 1};
    const Picture p = makePicture(image, {30, 8});
    EXPECT_EQ(p.palette.size(), 1u);
    EXPECT_EQ(countsOf(p), std::vector<int>{900});
}

TEST(PictureMaker, KeepsTheAspectAndPadsAThinSourceToTheSmallestSide) {
    struct Case {
        int width, height, longSide, wantWidth, wantHeight;
    } cases[] = {
        {136, 128, 40, 40, 38}, // a glyph strike: shorter side follows the aspect
        {128, 136, 40, 38, 40},
        {136, 40, 40, 40, 24},  // would be 12 high: padded to the smallest side
        {30, 30, 30, 30, 30},   // a drawing at its own size stays as drawn
        {300, 300, 99, 64, 64}, // no picture is made larger than the largest side
    };
    for (const Case& c : cases) {
        RgbaImage image(c.width, c.height);
        for (auto& px : image.pixels) px = {0.5f, 0.5f, 0.5f, 1};
        const RgbaImage out = resample(image, c.longSide);
        EXPECT_EQ(out.width, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(out.height, c.wantHeight) << c.width << "x" << c.height;
    }
}

TEST(PictureMaker, HalfCoveredPixelsBecomeCellsAndLessCoveredOnesBlank) {
    RgbaImage image(24, 24);
    for (int x = 0; x < 24; ++x) {
        image.at(x, 0) = {1, 0, 0, 0.49f};
        image.at(x, 1) = {1, 0, 0, 0.5f};
    }
    const Picture p = makePicture(image, {24, 4});
    EXPECT_EQ(p.at(0, 0), Picture::kBlank);
    EXPECT_NE(p.at(0, 1), Picture::kBlank);
    EXPECT_EQ(p.at(0, 2), Picture::kBlank);
}

TEST(PictureMaker, AnEmptySourceGivesAnAllBlankPicture) {
    const Picture p = makePicture(RgbaImage(24, 24), {24, 8});
    EXPECT_TRUE(p.palette.empty());
    EXPECT_EQ(std::count(p.cells.begin(), p.cells.end(), Picture::kBlank), 24 * 24);
}

} // namespace
} // namespace tessera::content
