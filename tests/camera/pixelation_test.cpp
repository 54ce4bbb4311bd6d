/*
 * Checks the arithmetic that turns a camera frame into a small square picture: the slider gives
 * the side, the angle becomes a quarter turn, and each picture pixel maps to one frame pixel. The
 * bulk reader of the turned square is held against the single-pixel mapping, so the two must
 * agree.
 */
#include "camera/pixelation.h"

#include "camera/capture_rig.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

TEST(Pixelation, TheSliderGivesSidesFromFiftyToAHundred) {
    // The side is 50 + 50 * v, with v held between 0 and 1. For 0.33 that is 66.5, which must give
    // 66.
    const std::pair<float, int> cases[] = {{0.0f, 50}, {0.3f, 65}, {0.33f, 66}, {0.5f, 75}, {1.0f, 100},
                                           {-1.0f, 50}, {2.0f, 100}};
    for (auto [v, side] : cases) EXPECT_EQ(pictureSizeFor(50, 100, v), side) << v;
}

TEST(Pixelation, TheAngleRoundsToAQuarterTurnWithHalvesToEven) {
    // 45 is half a turn step and goes to 0, 135 is one and a half and goes to 180. Results are not
    // wrapped: 315 gives 360 and -90 stays negative.
    const std::pair<int, int> cases[] = {{0, 0}, {44, 0}, {45, 0}, {90, 90}, {135, 180}, {225, 180},
                                         {270, 270}, {315, 360}, {-90, -90}};
    for (auto [angle, quarter] : cases) EXPECT_EQ(quarterTurn(angle), quarter) << angle;
}

TEST(Pixelation, EachTurnReadsTheSquareFromItsOwnCorner) {
    struct Case {
        int quarter;
        int x, y;
        SourcePixel from;
    };
    constexpr int S = 10;
    // With side 10, pixel (2, 3) comes from (6, 2) at 90, (7, 6) at 180 and (3, 7) at 270. 360 and
    // -90 read like no turn.
    const Case cases[] = {
        {0, 2, 3, {2, 3}},   {360, 2, 3, {2, 3}},  {-90, 2, 3, {2, 3}}, {90, 2, 3, {S - 1 - 3, 2}},
        {180, 2, 3, {S - 1 - 2, S - 1 - 3}}, {270, 2, 3, {3, S - 1 - 2}},
    };
    for (const Case& c : cases) {
        const SourcePixel s = sourceOf(c.quarter, S, c.x, c.y);
        EXPECT_EQ(s.x, c.from.x) << c.quarter;
        EXPECT_EQ(s.y, c.from.y) << c.quarter;
    }
}

// The one frame pixel at the centre of each block, never an average.
TEST(Pixelation, APictureOf75FromA480SquareTakesEveryBlocksCentre) {
    // The index is column + row * 480. For side 100, column 1 has its centre at 1.5 * 4.8 = 7.2,
    // read as 7, and row 0 at 2.4, read as 2.
    EXPECT_EQ(sampleIndex(480, 75, 0, 0), 3 + 3 * 480);
    EXPECT_EQ(sampleIndex(480, 75, 74, 74), 476 + 476 * 480);
    EXPECT_EQ(sampleIndex(480, 100, 1, 0), 7 + 2 * 480);
    EXPECT_EQ(sampleIndex(480, 100, 99, 0), 477 + 2 * 480);
}

TEST(Pixelation, TheTurnedSquareMatchesThePixelByPixelReading) {
    for (int rotation : {0, 90, 180, 270}) {
        // The frame is wider than the square, so a wrong row stride would show.
        FrameStream stream("c", 24, FrameStream::Delivery::EveryUpdate, codedFrame(7, 5, rotation));
        std::vector<std::uint8_t> square;
        readCameraSquare(stream, 5, square);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const SourcePixel s = sourceOf(rotation, 5, x, y);
                const std::uint8_t* p = square.data() + (y * 5 + x) * 3;
                EXPECT_EQ(sourceOfColour(Colour::rgb(p[0], p[1], p[2])), (Source{s.x, s.y})) << rotation;
            }
    }
}

TEST(Pixelation, GreyWeighsGreenMost) {
    EXPECT_FLOAT_EQ(greyValue({1, 0, 0, 1}), 0.299f);
    EXPECT_FLOAT_EQ(greyValue({0, 1, 0, 1}), 0.587f);
    // White must give exactly 1, which leaves 0.114 for blue.
    EXPECT_FLOAT_EQ(greyValue({1, 1, 1, 1}), 1.0f);
}

} // namespace
} // namespace tessera::testing
