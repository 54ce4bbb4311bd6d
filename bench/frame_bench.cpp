// Our own work in one frame of the colouring screen, on a 100 x 100 picture with every
// number on screen at 1080 x 1920: the engine's step and the draw list. Target: < 1 ms.
#include "bench_picture.h"

#include "engine/draw_list.h"
#include "engine/files.h"

#include <benchmark/benchmark.h>


namespace tessera::bench {
namespace {

struct Fixture {
    BenchFolder folder;
    std::unique_ptr<Engine> engine;

    Fixture() {
        writeBenchPicture(folder.assets());
        engine = std::make_unique<Engine>(folder.config());
        openBenchPicture(*engine);
    }
};

void countGlyphs(benchmark::State& state, const DrawList& list) {
    std::size_t glyphs = 0;
    for (auto& c : list.commands)
        if (auto* run = std::get_if<GlyphRun>(&c)) glyphs += run->glyphs.size();
    state.counters["glyphs"] = static_cast<double>(glyphs);
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

void BM_FrameStepAndDrawList(benchmark::State& state) {
    Fixture f;
    DrawList list;
    for (auto _ : state) {
        f.engine->step(1.0f / 60, {});
        buildDrawList(*f.engine, approximateFontMetrics(), list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    countGlyphs(state, list);
}
BENCHMARK(BM_FrameStepAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_DrawListOnly(benchmark::State& state) {
    Fixture f;
    DrawList list;
    for (auto _ : state) {
        buildDrawList(*f.engine, approximateFontMetrics(), list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    countGlyphs(state, list);
}
BENCHMARK(BM_DrawListOnly)->Unit(benchmark::kMicrosecond);

// Zoomed out so far that no number is readable: the labels must cost nothing.
void BM_DrawListZoomedOut(benchmark::State& state) {
    Fixture f;
    f.engine->view().orthographicSize = 1920.0f / (2 * 4);
    DrawList list;
    for (auto _ : state) {
        buildDrawList(*f.engine, approximateFontMetrics(), list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    countGlyphs(state, list);
}
BENCHMARK(BM_DrawListZoomedOut)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera::bench
