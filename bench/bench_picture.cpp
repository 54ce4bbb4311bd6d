#include "bench_picture.h"

#include "engine/files.h"
#include "scenes/scenes.h"
#include "state/global_values.h"

#include <algorithm>

namespace tessera::bench {

void writeBenchPicture(const std::string& assetsDir) {
    Texture colour(kPictureSide, kPictureSide), grey(kPictureSide, kPictureSide);
    for (int y = 0; y < kPictureSide; ++y)
        for (int x = 0; x < kPictureSide; ++x) {
            // 30 colours in 5 x 5 blocks, channels a tenth apart so none merge.
            int k = ((x / 5) * 7 + (y / 5) * 3) % 30;
            Colour c{0.1f * (k % 10), 0.1f * (k / 10 * 3 + 1), 0.1f * (9 - k % 7), 1};
            colour.setPixel(x, y, c);
            float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            grey.setPixel(x, y, {l, l, l, 1});
        }
    Files::createDirectory(assetsDir + "/List/3/Grey");
    Files::createDirectory(assetsDir + "/List/3/Color");
    Files::writeAllBytes(assetsDir + "/List/3/Grey/0.png", grey.encodeToPNG());
    Files::writeAllBytes(assetsDir + "/List/3/Color/0.png", colour.encodeToPNG());
}

void openBenchPicture(Engine& engine, int frames) {
    if (!engine.hasScene("Main")) registerScenes(engine);
    engine.prefs().setInt("IsUserLearning", 1); // no tutorial panel over the picture
    GlobalValues::resetForNewRun();
    GlobalValues::initializeListOfList();
    GlobalValues::currentCategory = 3;
    GlobalValues::currentModel = 0;
    engine.loadScene("Main");
    for (int i = 0; i < frames; ++i) engine.step(1.0f / 60, {});
    // The whole width of the picture on screen, each cell a little over the readable size.
    const float cellPixels = std::max(9.5f, static_cast<float>(engine.view().screenWidth()) / kPictureSide);
    engine.view().orthographicSize = engine.view().screenHeight() / (2 * cellPixels);
}

} // namespace tessera::bench
