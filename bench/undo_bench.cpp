// Taking back a paint bucket of 10,000 cells (a 101 x 100 picture whose first colour fills
// all but the last column) and putting it back. Target: under 1 ms each.
#include "colouring/game_manager.h"
#include "engine/files.h"
#include "scenes/scenes.h"
#include "state/global_values.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace tessera {
namespace {

struct BucketFixture {
    std::string root;
    std::unique_ptr<Engine> engine;
    GameManager* gm = nullptr;

    BucketFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        Texture colour(101, 100), grey(101, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 101; ++x) {
                colour.setPixel(x, y, x < 100 ? Colour{0.2f, 0.6f, 0.9f, 1} : Colour{0.9f, 0.3f, 0.1f, 1});
                grey.setPixel(x, y, {0.6f, 0.6f, 0.6f, 1});
            }
        Files::createDirectory(root + "/assets/List/3/Grey");
        Files::createDirectory(root + "/assets/List/3/Color");
        Files::writeAllBytes(root + "/assets/List/3/Grey/0.png", grey.encodeToPNG());
        Files::writeAllBytes(root + "/assets/List/3/Color/0.png", colour.encodeToPNG());
        engine = std::make_unique<Engine>(EngineConfig{root + "/data", root + "/assets", 1080, 1920});
        registerScenes(*engine);
        engine->prefs().setInt("IsUserLearning", 1);
        GlobalValues::resetForNewRun();
        GlobalValues::initializeListOfList();
        GlobalValues::currentCategory = 3;
        GlobalValues::currentModel = 0;
        engine->loadScene("Main");
        for (int i = 0; i < 3; ++i) engine->step(1.0f / 60, {});
        gm = engine->find("Main Camera")->getBehaviour<GameManager>();
        gm->paintbucket();
    }
    ~BucketFixture() {
        engine.reset();
        std::filesystem::remove_all(root);
    }
};

void BM_UndoRedoBucketOf10000Cells(benchmark::State& state) {
    BucketFixture f;
    for (auto _ : state) {
        f.gm->undo();
        f.gm->redo();
    }
    state.counters["cells"] = static_cast<double>(f.gm->totalColorPixels);
    state.SetLabel("one undo and one redo per iteration");
}
BENCHMARK(BM_UndoRedoBucketOf10000Cells)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera
