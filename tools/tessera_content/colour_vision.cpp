/*
 * Finds the palette pairs that are far enough apart as they stand but fall below kConfusedBelow
 * once simulated. Each colour goes from sRGB to linear light, through the matrix of the deficiency
 * and back to sRGB, after which the two are compared in Lab. The resulting list uses positions in
 * the palette as colour numbers and can be turned into a short text.
 */
#include "colour_vision.h"

#include "base/lab.h"

#include <algorithm>
#include <cmath>

namespace tessera::content {

namespace {

using Matrix = float[3][3];

// Machado et al. 2009, table of simulation matrices, severity 1.0.
constexpr Matrix kDeuteranopia{{0.367322f, 0.860646f, -0.227968f},
                               {0.280085f, 0.672501f, 0.047413f},
                               {-0.011820f, 0.042940f, 0.968881f}};
constexpr Matrix kProtanopia{{0.152286f, 1.052583f, -0.204868f},
                             {0.114503f, 0.786281f, 0.099216f},
                             {-0.003882f, -0.048116f, 1.051998f}};

float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float toSrgb(float c) {
    // The matrices can leave the 0 to 1 range: pure green under kProtanopia gives a red of
    // 1.052583, pure blue one of -0.204868. Clamping brings them to 1 and 0 before the curve is
    // applied.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

} // namespace

Colour simulate(const Colour& srgb, Deficiency deficiency) {
    const Matrix& m = deficiency == Deficiency::Deuteranopia ? kDeuteranopia : kProtanopia;
    const float lin[3] = {toLinear(srgb.r), toLinear(srgb.g), toLinear(srgb.b)};
    float out[3];
    for (int i = 0; i < 3; ++i) out[i] = toSrgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return {out[0], out[1], out[2], srgb.a};
}

std::vector<ConfusedPair> confusedPairs(const std::vector<Colour>& palette) {
    std::vector<ConfusedPair> pairs;
    const int n = static_cast<int>(palette.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (deltaE(toLab(palette[i]), toLab(palette[j])) < kConfusedBelow) continue; // hard for everyone
            for (Deficiency d : {Deficiency::Deuteranopia, Deficiency::Protanopia}) {
                const float seen = deltaE(toLab(simulate(palette[i], d)), toLab(simulate(palette[j], d)));
                if (seen < kConfusedBelow) {
                    pairs.push_back({i, j, d, seen});
                    // One deficiency is enough to list a pair, so the second is not tried.
                    break;
                }
            }
        }
    return pairs;
}

std::string describePairs(const std::vector<ConfusedPair>& pairs) {
    std::string text;
    for (const ConfusedPair& p : pairs) {
        if (!text.empty()) text += ", ";
        text += std::to_string(p.first) + "-" + std::to_string(p.second) +
                (p.deficiency == Deficiency::Deuteranopia ? " deut." : " prot.");
    }
    return text;
}

} // namespace tessera::content
