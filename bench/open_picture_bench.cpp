// The colouring screen's two hot paths: opening a picture (layout, set-up, colour
// analysis, palette and labels; targets: 100 x 100 under 0.5 ms, 256 x 256 with 40
// colours under 5 ms) and one frame of hold-to-paint.
#include "colouring/camera_handler.h"
#include "colouring/game_manager.h"
#include "scenes/scenes.h"
#include "state/global_values.h"
#include "support/headless.h"

#include <benchmark/benchmark.h>

namespace tessera {
namespace {

constexpr int kSide = 100;
constexpr int kColours = 60;

// 10 x 10 blocks, each of one of `colours` (at most 60) colours that stay apart after
// tenth rounding.
TextureRef blockPicture(int side, int colours) {
    TextureRef picture = makeTexture(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int i = (x / 10 + (y / 10) * 10) % colours;
            picture->setPixel(x, y, {(i % 6) / 5.0f, (i / 6 % 5) / 4.0f, (i / 30) / 1.0f, 1});
        }
    return picture;
}

struct OpenScreen {
    explicit OpenScreen(int side = kSide, int colours = kColours) {
        registerScenes(headless.engine());
        headless.engine().prefs().setInt("IsUserLearning", 1);
        TextureRef colour = blockPicture(side, colours);
        headless.writeAssetPng("List/0/Color/0", *colour);
        headless.writeAssetPng("List/0/Grey/0", *colour);
        GlobalValues::currentCategory = 0;
        GlobalValues::currentModel = 0;
    }
    GameManager& gm() { return *headless.engine().find("Main Camera")->getBehaviour<GameManager>(); }
    Headless headless;
};

// Arguments: the side and the number of colours.
void BM_OpenPicture(benchmark::State& state) {
    const int colours = static_cast<int>(state.range(1));
    OpenScreen screen(static_cast<int>(state.range(0)), colours);
    for (auto _ : state) {
        screen.headless.engine().loadScene("Main");
        benchmark::DoNotOptimize(screen.gm().mapping.data());
    }
    if (screen.gm().colorButtonList->childCount() != colours) state.SkipWithError("wrong palette");
}
BENCHMARK(BM_OpenPicture)->Args({kSide, kColours})->Args({256, 40})->Unit(benchmark::kMicrosecond);


void BM_HoldToPaintFrame(benchmark::State& state) {
    OpenScreen screen;
    Engine& engine = screen.headless.engine();
    engine.loadScene("Main");
    screen.headless.frame();
    GameManager& gm = screen.gm();
    gm.cameraHandler->mouseGesture = CameraHandler::MouseGesture::consectiveColoring;

    // The first cell of the selected colour, under a held finger.
    const int cell = gm.currentList->front();
    const int x = cell % kSide, y = cell / kSide;
    const Vec2 at = screen.headless.worldToTopLeftScreen({x + 0.5f - gm.offset.x, y + 0.5f - gm.offset.y, 0});
    InputSnapshot& input = screen.headless.input();
    input.pointerHeld = true;
    input.pointer = at;
    screen.headless.frame();
    gm.cameraHandler->mouseGesture = CameraHandler::MouseGesture::consectiveColoring;

    for (auto _ : state) {
        state.PauseTiming();
        gm.colorTexture2D->setPixel(x, y, Colour::clear());
        gm.currentList->push_back(cell);
        --gm.totalColorPixels;
        state.ResumeTiming();
        screen.headless.frame();
    }
    if (gm.colorTexture2D->getPixel(x, y).a < 0.5f) state.SkipWithError("the cell was not painted");
}
BENCHMARK(BM_HoldToPaintFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera
