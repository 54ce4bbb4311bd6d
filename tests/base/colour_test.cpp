/*
 * Checks roundColorToTenth on exact halves, near values and both ends of the range.
 */
#include "base/colour.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(TenthRounding, HalvesGoToTheEvenTenth) {
    struct Case { float in, out; };
    // 0.25 is 2.5 tenths and goes down to 2; 0.35 is 3.5 and goes up to 4.
    for (Case c : {Case{0.25f, 0.2f}, {0.35f, 0.4f}, {0.05f, 0.0f}, {0.52f, 0.5f}, {0.54f, 0.5f}, {0.56f, 0.6f}, {1.0f, 1.0f}, {0.0f, 0.0f}}) {
        Colour r = roundColorToTenth({c.in, c.in, c.in, c.in});
        EXPECT_EQ(r.r, c.out) << "channel " << c.in;
        EXPECT_EQ(r.a, c.out) << "alpha " << c.in;
    }
}

} // namespace
} // namespace tessera
