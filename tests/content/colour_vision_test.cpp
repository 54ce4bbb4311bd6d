// The content report's colour-vision line: which palette pairs a player with deuteranopia
// or protanopia would hardly tell apart, numbered as the game numbers the colours.
#include "tessera_content/colour_vision.h"
#include "tessera_content/measure.h"

#include "base/lab.h"

#include <gtest/gtest.h>

namespace tessera::content {
namespace {

constexpr Colour kBrick{0.8f, 0.3f, 0.2f, 1};  // and olive: far apart, one colour without green
constexpr Colour kOlive{0.5f, 0.5f, 0.2f, 1};
constexpr Colour kBlue{0.2f, 0.3f, 0.9f, 1};
constexpr Colour kYellow{0.9f, 0.9f, 0.1f, 1};

TEST(ColourVision, GreysStayAsTheyAre) {
    for (float v : {0.0f, 0.5f, 1.0f})
        for (Deficiency d : {Deficiency::Deuteranopia, Deficiency::Protanopia}) {
            const Colour seen = simulate({v, v, v, 1}, d);
            EXPECT_NEAR(seen.r, v, 2e-3f);
            EXPECT_NEAR(seen.g, v, 2e-3f);
            EXPECT_NEAR(seen.b, v, 2e-3f);
        }
}

TEST(ColourVision, RedAndGreenRunTogetherBlueAndYellowDoNot) {
    ASSERT_GT(deltaE(toLab(kBrick), toLab(kOlive)), 50);
    const auto pairs = confusedPairs({kBlue, kBrick, kYellow, kOlive});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, 1);
    EXPECT_EQ(pairs[0].second, 3);
    EXPECT_EQ(pairs[0].deficiency, Deficiency::Deuteranopia);
    EXPECT_LT(pairs[0].simulatedDeltaE, kConfusedBelow);
    EXPECT_EQ(describePairs(pairs), "1-3 deut.");
}

TEST(ColourVision, APairCloseForEveryoneIsNotCounted) {
    EXPECT_TRUE(confusedPairs({kBrick, {0.8f, 0.3f, 0.25f, 1}}).empty());
}

// The palette follows the game's numbering: the first colour met from the bottom row up.
TEST(ColourVision, TheReportLineNamesThePictureAndItsColourNumbers) {
    Texture colour(3, 2), grey(3, 2);
    colour.setPixel(0, 0, kYellow);
    colour.setPixel(1, 0, kOlive);
    colour.setPixel(2, 0, kYellow);
    colour.setPixel(0, 1, kBrick);
    colour.setPixel(1, 1, kBlue);
    colour.setPixel(2, 1, kBlue);
    PictureMeasure m = measure(colour, grey);
    m.path = "List/1/Color/4";
    EXPECT_EQ(colourVisionLine({m}),
              "Colour vision (Machado et al. 2009, full deuteranopia and protanopia, dE < 10): List/1/Color/4 1-2 deut.");
    m.palette = {kBlue, kYellow};
    EXPECT_NE(colourVisionLine({m}).find("no palette pair is hard to tell apart"), std::string::npos);
}

} // namespace
} // namespace tessera::content
