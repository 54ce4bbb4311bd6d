#pragma once
// Pictures of the sizes players zoom into (100 x 100 by default, 200 x 200 and 256 x 256
// for the big ones; about 30 colours in blocks, every cell numbered) written as built-in
// pictures of category 3 into an assets folder, and the colouring screen opened on one
// of them with the numbers just readable.
#include "engine/engine.h"

#include <string>

namespace tessera::bench {

// A fresh folder with `assets` and `data` below it, removed with everything in it. Declare
// it before the engine that uses it, so the engine goes first.
class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string assets() const { return root_ + "/assets"; }
    std::string data() const { return root_ + "/data"; }
    EngineConfig config() const { return EngineConfig{data(), assets(), 1080, 1920}; }

private:
    std::string root_;
};

inline constexpr int kPictureSide = 100;
// The sides written by writeBenchPicture: picture i of category 3 has side kBenchSides[i].
inline constexpr int kBenchSides[] = {kPictureSide, 200, 256};

// Writes List/3/Grey/i.png and List/3/Color/i.png under `assetsDir`, one per side.
void writeBenchPicture(const std::string& assetsDir);

// Registers the scenes, opens picture `model` on "Main", runs `frames` frames and zooms so
// that the whole width of the picture is on screen or, for a big one, each cell is just
// large enough for its number.
void openBenchPicture(Engine& engine, int frames = 3, int model = 0);

} // namespace tessera::bench
