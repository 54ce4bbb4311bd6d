// The keepsakes of a 100 x 100 picture of about 30 colours, every cell coloured in a
// scattered order: the timelapse GIF (target under 2 s on one core) and the colouring
// sheet PDF (target under 0.5 s).
#include "export/colouring_sheet.h"
#include "export/timelapse.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace tessera {
namespace {

PictureRecord colouredPicture(int side) {
    PictureRecord p{makeTexture(side, side), makeTexture(side, side), makeTexture(side, side), {}, "Bench picture"};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int block = (x / 18) + 6 * (y / 20);
            const Colour c{(block % 5) / 4.0f, (block / 5 % 3) / 2.0f, (block % 2) * 0.5f + 0.2f, 1};
            const float v = (c.r + c.g + c.b) / 3;
            p.grey->setPixel(x, y, {v, v, v, 1});
            p.colour->setPixel(x, y, c);
            p.progress->setPixel(x, y, c);
        }
    // A player's strokes wander: step through the cells with a stride prime to their count.
    p.order.resize(static_cast<std::size_t>(side) * side);
    for (std::size_t i = 0; i < p.order.size(); ++i) p.order[i] = static_cast<int>((i * 7919) % p.order.size());
    return p;
}

void BM_Timelapse100(benchmark::State& state) {
    const PictureRecord picture = colouredPicture(100);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = encodeTimelapse(picture).size();
    state.counters["gif_KiB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_Timelapse100)->Unit(benchmark::kMillisecond);

void BM_ColouringSheet100(benchmark::State& state) {
    const PictureRecord picture = colouredPicture(100);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = renderColouringSheet(picture, kA4).size();
    state.counters["pdf_KiB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_ColouringSheet100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
