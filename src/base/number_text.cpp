/*
 * Writes floats as text and reads them back through the C library. formatFloat raises the
 * precision until the text returns the same float; parseFloat has isDecimal vet the whole text
 * before strtof sees it.
 */
#include "base/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tessera {
namespace {

// The cast matters: isdigit is undefined for negative values, which bytes above 0x7F can be as
// plain char.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The grammar of parseFloat; strtof alone would also take spaces, '+', hex and words.
bool isDecimal(std::string_view s) {
    std::size_t i = 0, digits = 0;
    if (i < s.size() && s[i] == '-') ++i;
    for (; i < s.size() && isDigit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i) ++digits;
    // Digits on both sides of the point count together: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        if (i == start) return false;
    }
    return i == s.size();
}

} // namespace

std::string formatFloat(float value) {
    char buffer[32];
    // Nine significant digits always read back; fewer often do, and read better.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::optional<float> parseFloat(std::string_view text) {
    if (!isDecimal(text)) return std::nullopt;
    // strtof needs a terminating NUL, which a string_view does not promise.
    const std::string copy(text);
    errno = 0;
    const float value = std::strtof(copy.c_str(), nullptr);
    // ERANGE can also report a number too small; only overflow is refused, so "1e-50" still gives
    // a value.
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

} // namespace tessera
