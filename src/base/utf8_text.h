#pragma once
// Cutting UTF-8 text by characters, never through one, and writing one.
#include <cstddef>
#include <string>
#include <string_view>

namespace tessera {

// Exactly `count` characters: the first ones of `text`, then NUL characters. A malformed
// sequence reads as one U+FFFD, ending at the first byte that cannot continue it, as
// standard decoders do; the result is always well-formed UTF-8.
std::string firstCharacters(std::string_view text, std::size_t count);

// The UTF-8 bytes of one code point.
std::string utf8Encode(char32_t codepoint);

} // namespace tessera
