/*
 * Checks how Texture stores texels: colours are clamped and rounded into bytes, rows run from the
 * bottom up, and coordinates outside the picture have no effect. Loading a PNG replaces the size
 * and contents but not the format.
 */
#include "base/texture.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(Texture, KeepsEightBitChannelsAndClampsWrites) {
    Texture t(2, 2);
    t.setPixel(1, 0, {0.5f, 1.7f, -0.3f, 1});
    const auto bytes = t.bytes();
    EXPECT_EQ(bytes[4], 128); // 0.5 rounds to the nearest byte
    EXPECT_EQ(bytes[5], 255);
    EXPECT_EQ(bytes[6], 0);
    EXPECT_FLOAT_EQ(t.getPixel(1, 0).r, 128 / 255.0f);
}

TEST(Texture, OutOfRangeReadsTransparentAndWritesNothing) {
    Texture t(2, 2);
    t.fill(Colour::white());
    // One step past each edge. The white fill makes both a stray black write and a read clamped to
    // the nearest texel visible.
    for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) {
        EXPECT_EQ(t.getPixel(x, y), Colour::clear());
        t.setPixel(x, y, Colour::black());
    }
    for (auto b : t.bytes()) EXPECT_EQ(b, 255);
}

TEST(Texture, RowZeroIsTheBottomRowOfTheBytes) {
    Texture t(2, 3, TextureFormat::RGB24);
    t.setPixel(0, 2, {1, 0, 0, 1});
    EXPECT_EQ(t.bytes()[2 * 2 * 3], 255); // row 2 starts after two rows of two RGB texels
    EXPECT_EQ(t.getPixel(0, 2).a, 1.0f);  // no alpha channel: reads opaque
}

TEST(Texture, LoadingTakesTheImageSizeKeepsTheFormatAndMovesTheRevision) {
    Texture source(3, 4, TextureFormat::RGBA32);
    source.setPixel(2, 3, {0, 0, 1, 0.6f});
    Texture target(1, 1, TextureFormat::RGB24);
    const auto revision = target.revision();

    // The four-channel picture has to shrink to the target's three, hence 36 bytes instead of 48.
    // The higher revision lets a holder of the old number notice the change.
    ASSERT_TRUE(target.loadImage(source.encodeToPNG()));
    EXPECT_EQ(target.width(), 3);
    EXPECT_EQ(target.height(), 4);
    EXPECT_EQ(target.format(), TextureFormat::RGB24);
    EXPECT_EQ(target.bytes().size(), 3u * 4 * 3);
    EXPECT_GT(target.revision(), revision);
}

TEST(Texture, EveryTextureHasItsOwnId) {
    EXPECT_NE(makeTexture(1, 1)->id(), makeTexture(1, 1)->id());
}

} // namespace
} // namespace tessera
