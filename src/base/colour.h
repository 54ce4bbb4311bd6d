#pragma once
// Colours as four single-precision channels in 0..1.
#include <cstddef>
#include <functional>

namespace tessera {

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(Colour, Colour) = default;

    static constexpr Colour white() { return {1, 1, 1, 1}; }
    static constexpr Colour black() { return {0, 0, 0, 1}; }
    static constexpr Colour clear() { return {0, 0, 0, 0}; }
    static constexpr Colour rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
};

// Every channel becomes k / 10 with k the nearest integer to c * 10, halves to even,
// so pixels that differ only slightly share one colour number.
Colour roundColorToTenth(Colour c);

struct ColourHash {
    std::size_t operator()(const Colour& c) const noexcept;
};

} // namespace tessera
