#pragma once
// Decimal text of single-precision numbers, the same in every build: the shortest text
// that reads back as the same float, and a strict reader for it. (The browser build's
// standard library has no floating-point to_chars/from_chars.)
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// Shortest round-trip text: 0.1f is "0.1", 1e6f "1e+06". Not for NaN or infinities.
std::string formatFloat(float value);

// A decimal number, all of the text: optional '-', digits with an optional point, an
// optional exponent ("12", "-0.5", ".5", "3e2"). Anything else (spaces, '+', hex, inf,
// nan, a number out of float range) is nullopt.
std::optional<float> parseFloat(std::string_view text);

} // namespace tessera
