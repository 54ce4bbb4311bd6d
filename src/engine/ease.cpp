/*
 * Turns a tween's progress into an eased factor: t is clamped to 0..1, then one formula per curve
 * shapes it.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessera {

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::Spring:
        return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
    case Ease::EaseOutElastic:
        if (t == 0.0f) return 0.0f;
        if (t == 1.0f) return 1.0f;
        return 1.0f + std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * 2.0f * pi / 0.3f);
    case Ease::EaseOutExpo:
        // At t = 1 the formula gives 1 - 2^-10, about 0.999, so the end value is returned exactly.
        return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    }
    return t;
}

} // namespace tessera
