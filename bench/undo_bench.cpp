// Taking back a paint bucket of 10,000 cells (a 101 x 100 picture whose first colour fills
// all but the last column) and putting it back. Target: under 1 ms each.
#include "bench_picture.h"
#include "colouring/game_manager.h"
#include "engine/files.h"

#include <benchmark/benchmark.h>

namespace tessera {
namespace {

// Declaration order matters here: members are destroyed in reverse, so the engine goes before the
// folder its files came from. gm is borrowed from the engine and must not outlive it.
struct BucketFixture {
    bench::BenchFolder folder;
    std::unique_ptr<Engine> engine;
    GameManager* gm = nullptr;

    BucketFixture() {
        Texture colour(101, 100), grey(101, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 101; ++x) {
                // Columns 0 to 99 over 100 rows give the 10,000 cells of the first colour; column
                // 100 holds the other 100 cells.
                colour.setPixel(x, y, x < 100 ? Colour{0.2f, 0.6f, 0.9f, 1} : Colour{0.9f, 0.3f, 0.1f, 1});
                grey.setPixel(x, y, {0.6f, 0.6f, 0.6f, 1});
            }
        Files::createDirectory(folder.assets() + "/List/3/Grey");
        Files::createDirectory(folder.assets() + "/List/3/Color");
        Files::writeAllBytes(folder.assets() + "/List/3/Grey/0.png", grey.encodeToPNG());
        Files::writeAllBytes(folder.assets() + "/List/3/Color/0.png", colour.encodeToPNG());
        engine = std::make_unique<Engine>(folder.config());
        bench::openBenchPicture(*engine);
        gm = engine->find("Main Camera")->getBehaviour<GameManager>();
        gm->paintbucket();
    }
};

void BM_UndoRedoBucketOf10000Cells(benchmark::State& state) {
    BucketFixture f;
    for (auto _ : state) {
        // The redo puts back what the undo took, so each iteration starts from the same filled
        // picture. The reported time covers the pair, not one of them.
        f.gm->undo();
        f.gm->redo();
    }
    state.counters["cells"] = static_cast<double>(f.gm->totalColorPixels);
    state.SetLabel("one undo and one redo per iteration");
}
BENCHMARK(BM_UndoRedoBucketOf10000Cells)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera
