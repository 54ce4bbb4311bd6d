// The category pass over "Softwares" with every one of its 43 pictures coloured before:
// 43 saved 64 x 64 thumbnails read and decoded one a frame, until the gallery is asked
// for. Measured: our work over all the pass's frames (the frames themselves pass at the
// device's pace). Target: < 20 ms.
#include "bench_picture.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "navigation/loading_script.h"
#include "state/global_values.h"

#include <benchmark/benchmark.h>


namespace tessera::bench {
namespace {

constexpr int kCategory = 3;
constexpr int kSide = 64;

// A composed thumbnail: coloured cells on the left, grey ones on the right.
TextureRef savedThumbnail(int variant) {
    TextureRef t = makeTexture(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float v = static_cast<float>((x * 7 + y * 3 + variant) % 10) / 10;
            t->setPixel(x, y, x < kSide / 2 ? Colour{v, 1 - v, 0.5f, 1} : Colour{v, v, v, 1});
        }
    return t;
}

struct Fixture {
    BenchFolder folder;
    std::unique_ptr<Engine> engine;
    LoadingScript* loader = nullptr;

    Fixture() {
        const std::string thumbnails = folder.data() + "/List/" + std::to_string(kCategory);
        Files::createDirectory(thumbnails);
        for (int m = 0; m < GlobalValues::totalModels[kCategory]; ++m)
            Files::writeAllBytes(thumbnails + "/" + std::to_string(m) + ".png", savedThumbnail(m)->encodeToPNG());
        engine = std::make_unique<Engine>(folder.config());
        engine->registerScene("Gallery", [](Engine&) {});
        engine->loadScene("Gallery");
        GameObject* player = engine->createObject("Music");
        engine->dontDestroyOnLoad(player);
        loader = &player->addBehaviour<LoadingScript>();
        GlobalValues::resetForNewRun();
        GlobalValues::initializeListOfList();
        GlobalValues::currentCategory = kCategory;
    }
};

void BM_CategoryPass(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        GlobalValues::spritesDictionary[kCategory].clear();
        const int loads = f.engine->sceneLoadCount();
        f.loader->loadAllSprites();
        while (f.engine->sceneLoadCount() == loads)
            f.engine->step(1.0f / 60, {});
        benchmark::DoNotOptimize(GlobalValues::spritesDictionary[kCategory].size());
    }
    state.counters["thumbnails"] = static_cast<double>(GlobalValues::spritesDictionary[kCategory].size());
}
BENCHMARK(BM_CategoryPass)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera::bench
