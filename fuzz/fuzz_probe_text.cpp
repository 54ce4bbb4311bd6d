// The connectivity probe's answer body cut to 80 characters: the result must always be
// well-formed UTF-8 of exactly 80 characters.
#include "base/utf8_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Characters of well-formed UTF-8, or -1 when it is not well-formed.
long wellFormedCharacters(std::string_view s) {
    long count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) return -1;
        if (i + length > s.size()) return -1;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return -1;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
        i += length;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::string text = tessera::firstCharacters(body, 80);
    if (wellFormedCharacters(text) != 80) std::abort();
    // A well-formed body of up to 80 characters comes back whole, padded with NULs.
    const long characters = wellFormedCharacters(body);
    if (characters >= 0 && characters <= 80 && text != std::string(body) + std::string(80 - characters, '\0'))
        std::abort();
    return 0;
}
