#include "base/utf8_text.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

struct CutCase {
    const char* name;
    std::string text;
    std::size_t count;
    std::string expected;
};

class FirstCharacters : public ::testing::TestWithParam<CutCase> {};

TEST_P(FirstCharacters, CountsCharactersAndReplacesWhatNoDecoderWouldRead) {
    EXPECT_EQ(firstCharacters(GetParam().text, GetParam().count), GetParam().expected);
}

// Overlong forms, surrogates and code points past U+10FFFF are refused byte by byte
// from the first one that cannot go on, as standard decoders do.
INSTANTIATE_TEST_SUITE_P(
    Texts, FirstCharacters,
    ::testing::Values(CutCase{"Nothing", "", 3, std::string(3, '\0')},
                      CutCase{"FourByteLetterIsOne", "\xF0\x9F\x8E\xA8z", 1, "\xF0\x9F\x8E\xA8"},
                      CutCase{"Overlong", "\xC0\xAF", 2, kReplacement + kReplacement},
                      CutCase{"OverlongThreeBytes", "\xE0\x80\xAF", 3, kReplacement + kReplacement + kReplacement},
                      CutCase{"Surrogate", "\xED\xA0\x80", 3, kReplacement + kReplacement + kReplacement},
                      CutCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", 1, kReplacement},
                      CutCase{"CutAtTheEnd", "ab\xF0\x9F\x8E", 4, "ab" + kReplacement + '\0'},
                      CutCase{"ZeroCharacters", "abc", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessera
