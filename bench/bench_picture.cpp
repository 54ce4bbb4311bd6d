/*
 * Generates block-coloured test pictures as PNG pairs, a grey and a colour version, and brings an
 * engine up on one of them. The pictures must be written to the engine's assets folder before one
 * is opened. The picture number ties both steps together: it names the files and indexes
 * kBenchSides.
 */
#include "bench_picture.h"

#include "engine/files.h"
#include "scenes/scenes.h"
#include "state/global_values.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>

namespace tessera::bench {

namespace {

void writeOne(const std::string& assetsDir, int model, int side) {
    Texture colour(side, side), grey(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // 30 colours in 5 x 5 blocks, channels a tenth apart so none merge.
            int k = ((x / 5) * 7 + (y / 5) * 3) % 30;
            // Red and green together identify k, so all 30 colours differ: k = 17 gives 0.7, 0.4,
            // 0.6.
            Colour c{0.1f * (k % 10), 0.1f * (k / 10 * 3 + 1), 0.1f * (9 - k % 7), 1};
            colour.setPixel(x, y, c);
            float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            grey.setPixel(x, y, {l, l, l, 1});
        }
    const std::string name = std::to_string(model) + ".png";
    Files::writeAllBytes(assetsDir + "/List/3/Grey/" + name, grey.encodeToPNG());
    Files::writeAllBytes(assetsDir + "/List/3/Color/" + name, colour.encodeToPNG());
}

} // namespace

BenchFolder::BenchFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
}

BenchFolder::~BenchFolder() {
    // With an error code, remove_all reports a failed deletion here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void writeBenchPicture(const std::string& assetsDir) {
    Files::createDirectory(assetsDir + "/List/3/Grey");
    Files::createDirectory(assetsDir + "/List/3/Color");
    for (int i = 0; i < static_cast<int>(std::size(kBenchSides)); ++i) writeOne(assetsDir, i, kBenchSides[i]);
}

void openBenchPicture(Engine& engine, int frames, int model) {
    // Lets the same engine open another picture without registering its scenes twice.
    if (!engine.hasScene("Main")) registerScenes(engine);
    engine.prefs().setInt("IsUserLearning", 1); // no tutorial panel over the picture
    GlobalValues::resetForNewRun();
    GlobalValues::initializeListOfList();
    GlobalValues::currentCategory = 3;
    GlobalValues::currentModel = model;
    engine.loadScene("Main");
    for (int i = 0; i < frames; ++i) engine.step(1.0f / 60, {});
    // The whole width of the picture on screen, each cell a little over the readable size.
    const float side = static_cast<float>(kBenchSides[model]);
    const float cellPixels = std::max(9.5f, static_cast<float>(engine.view().screenWidth()) / side);
    // Orthographic size is half the view's height in cells: at 1080 x 1920, side 100 gets 10.8
    // pixels a cell and size 88.9; side 256 would get 4.2, so 9.5 applies, giving 101.1.
    engine.view().orthographicSize = engine.view().screenHeight() / (2 * cellPixels);
}

} // namespace tessera::bench
