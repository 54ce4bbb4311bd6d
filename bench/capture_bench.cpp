// The capture screen's two hot paths: one frame step while the camera delivers a new
// 1280 x 720 frame at the largest picture (100 x 100; target under 1 ms on one core), and
// the colour reduction that processing runs for 24 colours (target under 20 ms).
#include "camera/camera_controller.h"
#include "camera/colour_reduction.h"
#include "camera/pixelation.h"
#include "scenes/scenes.h"
#include "state/global_values.h"
#include "support/headless.h"

#include <benchmark/benchmark.h>

namespace tessera {
namespace {

// Smooth light with a fine grain, the way a camera sees a room: thousands of colours.
CameraFrame photoLikeFrame(int w, int h) {
    CameraFrame f{w, h, 0, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = f.rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
            const int grain = (x * 7 + y * 13) % 17;
            p[0] = static_cast<std::uint8_t>(x * 230 / w + grain);
            p[1] = static_cast<std::uint8_t>(y * 200 / h + grain);
            p[2] = static_cast<std::uint8_t>(((x + y) * 255 / (w + h)) ^ grain);
        }
    return f;
}

// A camera whose every frame is new.
class BusyCameras final : public Cameras {
public:
    std::vector<CameraDevice> devices() override { return {{"bench"}}; }
    std::unique_ptr<CameraStream> open(const std::string&, float fps) override {
        return std::make_unique<FrameStream>("bench", fps, FrameStream::Delivery::EveryUpdate, photoLikeFrame(1280, 720));
    }
    std::unique_ptr<CameraStream> openPhoto(const std::string&) override { return nullptr; }
};

void BM_CaptureFrameStepAt100(benchmark::State& state) {
    BusyCameras cameras;
    HeadlessOptions options;
    options.services.cameras = &cameras;
    Headless headless(options);
    registerScenes(headless.engine());
    GlobalValues::isCameraSelected = true;
    headless.engine().loadScene("Gallery");
    headless.frame();
    auto& capture = *headless.engine().find("Main Camera")->getBehaviour<CameraController>();
    capture.difficultySlider->setValue(1);
    headless.frame();
    for (auto _ : state) {
        capture.update(1.0f / 60);
        benchmark::DoNotOptimize(capture.displayTexture->revision());
    }
    if (capture.PictureSize() != 100 || capture.textureSize != 720) state.SkipWithError("not a 100 x 100 picture of 720");
}
BENCHMARK(BM_CaptureFrameStepAt100)->Unit(benchmark::kMicrosecond);

void BM_ReduceTo24Colours(benchmark::State& state) {
    const CameraFrame frame = photoLikeFrame(720, 720);
    std::vector<Colour> samples;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const int i = sampleIndex(720, 100, x, y);
            samples.push_back(frame.pixel(i % 720, i / 720));
        }
    for (auto _ : state) benchmark::DoNotOptimize(reduceColours(samples, 24));
}
BENCHMARK(BM_ReduceTo24Colours)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
