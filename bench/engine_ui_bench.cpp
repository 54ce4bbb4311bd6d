// The engine's own share of a frame on a busy screen: a gallery of 200 cells (each an
// image, a button and a label) in a scrolling list laid out by a layout group, stepped
// while a finger drags it, and the hit test of one press.
#include "support/headless.h"

#include <benchmark/benchmark.h>

namespace tessera {
namespace {

GameObject* buildGallery(Engine& engine, int rows) {
    GameObject* canvas = engine.createObject("Canvas");
    canvas->canvas.emplace();
    GameObject* list = canvas->addChild("list");
    list->rect = RectLayout::stretch(0, 0, 200, 200);
    list->scrollView.emplace();
    GameObject* content = list->addChild("content");
    content->rect = RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}};
    content->layoutGroup = LayoutGroup{false, 10, 20, true};
    for (int r = 0; r < rows; ++r) {
        GameObject* row = content->addChild("row");
        row->rect = RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 500}};
        for (int c = 0; c < 2; ++c) {
            GameObject* cell = row->addChild(std::to_string(r * 2 + c));
            cell->rect = RectLayout::fixed({480, 480}, {c == 0 ? 0.25f : 0.75f, 0.5f});
            cell->image.emplace();
            cell->button.emplace();
            cell->addChild("label")->text.emplace().text = "12";
        }
    }
    return list;
}

void BM_StepWhileDraggingAGallery(benchmark::State& state) {
    Headless headless;
    buildGallery(headless.engine(), static_cast<int>(state.range(0)));
    headless.press(540, 900);
    float y = 900;
    for (auto _ : state) {
        y = y > 1500 ? 400 : y + 7;
        headless.move(540, y);
    }
    state.counters["objects"] = static_cast<double>(state.range(0) * 6 + 4);
}
BENCHMARK(BM_StepWhileDraggingAGallery)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_HitTestOfAPress(benchmark::State& state) {
    Headless headless;
    buildGallery(headless.engine(), static_cast<int>(state.range(0)));
    headless.frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(headless.engine().uiElementAt({700, 1000}));
}
BENCHMARK(BM_HitTestOfAPress)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera
