#pragma once
// Palette colours as a player with full deuteranopia or protanopia sees them, simulated
// with the matrices of Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009 (severity 1.0, applied to
// linear RGB), and the pairs of a palette that such a player would hardly tell apart.
#include "base/colour.h"

#include <string>
#include <vector>

namespace tessera::content {

enum class Deficiency { Deuteranopia, Protanopia };

// Pairs closer than this (CIE76 dE) as simulated, though further apart for everyone else.
inline constexpr float kConfusedBelow = 10;

Colour simulate(const Colour& srgb, Deficiency deficiency);

struct ConfusedPair {
    int first = 0, second = 0; // colour numbers, first < second
    Deficiency deficiency = Deficiency::Deuteranopia;
    float simulatedDeltaE = 0;
    friend bool operator==(const ConfusedPair&, const ConfusedPair&) = default;
};

// `palette` in colour-number order; each pair once, deuteranopia first when both apply.
std::vector<ConfusedPair> confusedPairs(const std::vector<Colour>& palette);

// "3-5 deut., 2-7 prot." ("" for none).
std::string describePairs(const std::vector<ConfusedPair>& pairs);

} // namespace tessera::content
