// What the minimap adds to a frame of the colouring screen zoomed in on a 100 x 100
// picture: the engine's step and the draw list with the minimap shown, and with it
// switched off. Target: the difference under 0.1 ms.
#include "bench_picture.h"

#include "colouring/minimap.h"
#include "engine/draw_list.h"

#include <benchmark/benchmark.h>


namespace tessera::bench {
namespace {

struct ZoomedIn {
    BenchFolder folder;
    std::unique_ptr<Engine> engine;

    explicit ZoomedIn(bool minimap) {
        writeBenchPicture(folder.assets());
        engine = std::make_unique<Engine>(folder.config());
        openBenchPicture(*engine);
        Minimap* map = engine->find("minimapHolder")->getBehaviour<Minimap>();
        engine->step(1.0f / 60, {});
        if (!minimap) {
            map->enabled = false;
            map->card->setActive(false);
        }
    }
};

void frames(benchmark::State& state, bool minimap) {
    ZoomedIn f(minimap);
    DrawList list;
    for (auto _ : state) {
        f.engine->step(1.0f / 60, {});
        buildDrawList(*f.engine, approximateFontMetrics(), list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["minimapShown"] = f.engine->find("minimap") ? 1 : 0;
}

void BM_ZoomedInFrameWithMinimap(benchmark::State& state) { frames(state, true); }
void BM_ZoomedInFrameWithoutMinimap(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_ZoomedInFrameWithMinimap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomedInFrameWithoutMinimap)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera::bench
