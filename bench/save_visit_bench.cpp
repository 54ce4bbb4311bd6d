// Leaving a coloured picture: composing the thumbnail and writing it and the progress
// file (two atomic PNG writes) for a 100 x 100 picture.
#include "bench_picture.h"
#include "colouring/game_manager.h"
#include "support/headless.h"

#include <benchmark/benchmark.h>

namespace tessera {
namespace {

void BM_SaveVisit(benchmark::State& state) {
    Headless headless;
    headless.engine().prefs().setInt("IsUserLearning", 1);
    bench::writeBenchPicture(headless.assetsDir());
    bench::openBenchPicture(headless.engine());
    GameManager& gm = *headless.engine().find("Main Camera")->getBehaviour<GameManager>();
    // Half the picture coloured: both the colour layer and the grey picture take part.
    for (int y = 0; y < bench::kPictureSide / 2; ++y)
        for (int x = 0; x < bench::kPictureSide; ++x)
            gm.colorTexture2D->setPixel(x, y, gm.originalTexture2D->getPixel(x, y));
    gm.IsUserColorTheTexture = true;
    for (auto _ : state)
        if (!gm.saveVisit()) state.SkipWithError("the visit was not saved");
}
BENCHMARK(BM_SaveVisit)->Unit(benchmark::kMillisecond);

void BM_ComposeThumbnail(benchmark::State& state) {
    Headless headless;
    headless.engine().prefs().setInt("IsUserLearning", 1);
    bench::writeBenchPicture(headless.assetsDir());
    bench::openBenchPicture(headless.engine());
    GameManager& gm = *headless.engine().find("Main Camera")->getBehaviour<GameManager>();
    for (auto _ : state) benchmark::DoNotOptimize(gm.combineTwoTexture());
}
BENCHMARK(BM_ComposeThumbnail)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera
