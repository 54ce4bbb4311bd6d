// The dump's JSON: strings come back exactly as they went in (number labels are mostly
// spaces and newlines), numbers in their shortest exact form, non-finite ones as null.
#include "json_reader.h"
#include "scenes/scene_dump_json.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessera {
namespace {

// Checks the dump's JSON writer against exact text and, for strings and objects, against the test
// reader as well. Exact text catches a change of format that the reader would accept, and reading
// back catches text that only looks right. Numbers are checked as text alone.
struct Escape {
    std::string text;
    std::string json;
};

// Prints the escaped form, so control characters in a case stay visible in a failure message.
void PrintTo(const Escape& c, std::ostream* os) { *os << c.json; }

class JsonStringTest : public ::testing::TestWithParam<Escape> {};

TEST_P(JsonStringTest, EscapesAndReadsBack) {
    const auto& c = GetParam();
    EXPECT_EQ(jsonString(c.text), c.json);
    EXPECT_EQ(test::parseJson(jsonString(c.text)).string(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonStringTest, ::testing::Values(
    Escape{"Play", "\"Play\""},
    Escape{"  7     42 \n", "\"  7     42 \\n\""},
    Escape{"say \"hi\"", "\"say \\\"hi\\\"\""},
    Escape{"C:\\path", "\"C:\\\\path\""},
    Escape{"tab\there", "\"tab\\u0009here\""},
    Escape{std::string("nul\0x", 5), "\"nul\\u0000x\""},
    Escape{"\x1f\x7f", "\"\\u001f\\u007f\""},
    Escape{"\xEF\x80\x8C", "\"\xEF\x80\x8C\""}));   // the check mark glyph stays UTF-8

TEST(JsonNumber, ShortestExactFormAndNullForNonFinite) {
    EXPECT_EQ(jsonNumber(0.1f), "0.1");
    // Eight digits are enough to read back the same float; printing the value as a double would
    // give more.
    EXPECT_EQ(jsonNumber(215 / 255.0f), "0.84313726");
    EXPECT_EQ(jsonNumber(-12.0f), "-12");
    EXPECT_EQ(jsonNumber(1e-7f), "1e-07");
    EXPECT_EQ(jsonNumber(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(jsonNumber(std::numeric_limits<float>::infinity()), "null");
    // Written as a subtraction because 2147483648 does not fit an int, so the plain negative
    // literal would have a wider type.
    EXPECT_EQ(jsonNumber(-2147483647 - 1), "-2147483648");
}

TEST(JsonObject, FieldsInOrderAndReadBack) {
    JsonObject out;
    out.field("scene", jsonString("Main"))
        .field("colour", jsonArray(Colour{0.5f, 0.2f, 0.2f, 1}))
        .field("counts", jsonArray(std::vector<int>{}))
        .field("done", jsonBool(false));
    const std::string text = out.text();
    // Order is checked in the text itself, since looking a field up by name would not reveal it.
    EXPECT_LT(text.find("\"scene\""), text.find("\"colour\""));
    const test::JsonValue back = test::parseJson(text);
    EXPECT_EQ(back["scene"].string(), "Main");
    // 0.2f is written as "0.2" and so reads back as exactly the double 0.2. Widening the float
    // directly would give about 0.200000003 and fail here.
    EXPECT_EQ(back["colour"].numbers(), (std::vector<double>{0.5, 0.2, 0.2, 1}));
    EXPECT_TRUE(back["counts"].array().empty());
    EXPECT_FALSE(back["done"].boolean());
    // An object without fields is still complete JSON, and the text ends with a newline.
    EXPECT_EQ(JsonObject{}.text(), "{}\n");
}

} // namespace
} // namespace tessera
