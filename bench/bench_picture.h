#pragma once
// A picture of the size players zoom into the most (100 x 100, about 30 colours in
// blocks, every cell numbered) written as built-in picture 0 of category 3 into an assets
// folder, and the colouring screen opened on it with every number on screen.
#include "engine/engine.h"

#include <string>

namespace tessera::bench {

inline constexpr int kPictureSide = 100;

// Writes List/3/Grey/0.png and List/3/Color/0.png under `assetsDir`.
void writeBenchPicture(const std::string& assetsDir);

// Registers the scenes, opens the picture on "Main", runs `frames` frames and zooms so
// that all cells are on screen and just large enough for their numbers.
void openBenchPicture(Engine& engine, int frames = 3);

} // namespace tessera::bench
