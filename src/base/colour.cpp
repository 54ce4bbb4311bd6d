#include "base/colour.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tessera {

namespace {
float toTenth(float c) {
    // The product is taken in single precision (0.35f * 10 is exactly 3.5f), and
    // nearbyint follows the default rounding mode: ties go to the even integer.
    const float scaled = c * 10.0f;
    return std::nearbyint(scaled) / 10.0f;
}
} // namespace

Colour roundColorToTenth(Colour c) { return {toTenth(c.r), toTenth(c.g), toTenth(c.b), toTenth(c.a)}; }

std::size_t ColourHash::operator()(const Colour& c) const noexcept {
    // 64-bit FNV-1a, folded where size_t is 32 bits (the browser build).
    std::uint64_t h = 1469598103934665603ull;
    for (float f : {c.r, c.g, c.b, c.a}) {
        unsigned bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return static_cast<std::size_t>(sizeof(std::size_t) < sizeof h ? h ^ (h >> 32) : h);
}

} // namespace tessera
