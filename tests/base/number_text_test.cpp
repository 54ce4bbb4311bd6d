/*
 * Checks formatFloat and parseFloat: one table fixes the exact text of chosen values, another
 * fixes which texts are refused, and a round trip feeds the formatter's output to the parser and
 * compares the bits.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace tessera {
namespace {

TEST(NumberText, FormatsTheShortestTextThatReadsBack) {
    // The cases fix where exponents begin: 1234567 stays plain but a million does not, and 0.0001
    // stays plain but a tenth of it does not. One third needs eight digits, as 0.3333333 reads
    // back as a neighbouring float.
    const struct { float value; const char* text; } cases[] = {
        {0.0f, "0"}, {1.0f, "1"}, {-2.5f, "-2.5"}, {0.1f, "0.1"}, {12.75f, "12.75"},
        {1e6f, "1e+06"}, {1234567.0f, "1234567"}, {0.0001f, "0.0001"}, {1e-5f, "1e-05"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFloat(c.value), c.text) << c.value;
}

TEST(NumberText, EveryFormattedValueReadsBackExactly) {
    // A spread of magnitudes and awkward fractions, including the smallest and largest floats.
    const float values[] = {std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), 16777217.0f, 0.3f, -7.000001f,
                            3.4028234e38f, 2.0f / 7.0f};
    for (const float v : values) {
        const auto back = parseFloat(formatFloat(v));
        ASSERT_TRUE(back) << formatFloat(v);
        EXPECT_EQ(std::memcmp(&*back, &v, sizeof v), 0) << formatFloat(v);
    }
}

TEST(NumberText, ReadsOnlyWholeDecimalNumbers) {
    // A digit is needed on one side of the point and after an exponent. 1e39 exceeds the largest
    // float, about 3.4e38, and must give nothing rather than infinity.
    const struct { const char* text; std::optional<float> value; } cases[] = {
        {"12", 12.0f}, {"-0.5", -0.5f}, {".5", 0.5f}, {"5.", 5.0f}, {"3e2", 300.0f}, {"1E-1", 0.1f},
        {"", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"+1", std::nullopt},
        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt}, {"1.2.3", std::nullopt},
        {"1e39", std::nullopt}, {"12px", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseFloat(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace tessera
