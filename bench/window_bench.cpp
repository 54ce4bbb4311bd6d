// The whole frame through SDL's OpenGL renderer against a bare frame that draws only the
// picture's three layers (target: a still frame within 1.5x), panning and pinching frames
// on big pictures with the numbers readable (target: under 16.7 ms, within 2x the still
// frame), the same on two cores, and start-up to the first drawn frame against a separate
// bare C program that opens an SDL window and presents one frame (target: 1.15x).
// Needs a display (run it under Xvfb); prints the times and the ratios.
#include "bench_picture.h"

#include "desktop/desktop_app.h"
#include "scenes/scenes.h"
#include "state/global_values.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <vector>

extern char** environ;

using namespace tessera;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kBatches = 6;
constexpr int kBatchFrames = 30;
// A start swings by several milliseconds from one run to the next: the median of this many
// runs of each, alternating with the bare program.
constexpr int kStartRuns = 21;

double msSince(SteadyClock::time_point t) { return std::chrono::duration<double, std::milli>(SteadyClock::now() - t).count(); }

std::unique_ptr<DesktopApp> openApp(const std::string& root, int w, int h) {
    std::string error;
    auto app = DesktopApp::create({root + "/data", root + "/assets", w, h, false}, error);
    if (!app) std::fprintf(stderr, "window_bench: %s\n", error.c_str());
    return app;
}

// Only the picture's three layers, each its own blended quad: the sprites of
// "spriteController" and its first two children, where the view sees them.
DrawList pictureLayersOnly(Engine& engine) {
    const View& view = engine.view();
    DrawList bare{view.screenWidth(), view.screenHeight(), view.background, {}};
    GameObject* holder = engine.find("spriteController");
    if (!holder) return bare;
    std::vector<GameObject*> layers{holder, holder->child(1), holder->child(0)}; // bottom first
    for (GameObject* o : layers) {
        if (!o || !o->spriteRenderer || !o->spriteRenderer->sprite) continue;
        const Sprite& s = *o->spriteRenderer->sprite;
        const Rect b = o->spriteBounds();
        const Vec3 low = view.worldToScreenPoint({b.x, b.y, 0}), high = view.worldToScreenPoint({b.xMax(), b.yMax(), 0});
        const PixelRect dest{low.x, view.screenHeight() - high.y, high.x - low.x, high.y - low.y};
        bare.add(TexturedQuad{s.texture, s.texture->revision(), s.rect, dest, Colour::white(), true, {1, 1}, {}});
    }
    return bare;
}

// Moves the picture the way a pan or a pinch does, a little every frame, back and forth.
class Motion {
public:
    enum Kind { Still, Pan, Pinch };
    Motion(Engine& engine, Kind kind)
        : engine_(engine), kind_(kind), holder_(engine.find("spriteController")),
          start_(holder_ ? holder_->position() : Vec3{}), size_(engine.view().orthographicSize) {}
    ~Motion() {
        if (holder_) holder_->setPosition(start_);
        engine_.view().orthographicSize = size_;
    }
    void next() {
        if (kind_ == Still || !holder_) return;
        const float phase = std::sin(static_cast<float>(++frame_) * 0.05f);
        if (kind_ == Pan) {
            // About 4 pixels a frame, a fast drag, over a stretch of a few hundred pixels.
            const float pixelsPerUnit = engine_.view().screenHeight() / (2 * size_);
            holder_->setPosition({start_.x + phase * 80 * 4 / pixelsPerUnit, start_.y + phase * 40 * 4 / pixelsPerUnit, start_.z});
        } else {
            engine_.view().orthographicSize = size_ * (1 + 0.12f * phase);
        }
    }

private:
    Engine& engine_;
    Kind kind_;
    GameObject* holder_;
    Vec3 start_;
    float size_;
    int frame_ = 0;
};

int frameBench(const std::string& root, const char* conditions) {
    auto app = openApp(root, 1080, 1920);
    if (!app) return 1;
    Engine& engine = app->engine();
    app->syncScreenSize();
    // Batches of the kinds take turns and the best batch of each counts, so that other work
    // on the machine weighs on none of them.
    auto batch = [&](auto&& frame) {
        auto t = SteadyClock::now();
        for (int i = 0; i < kBatchFrames; ++i) frame();
        int w, h;
        app->readPixels(w, h); // waits for the GPU to finish
        return msSince(t) / kBatchFrames;
    };
    for (int model = 0; model < static_cast<int>(std::size(bench::kBenchSides)); ++model) {
        bench::openBenchPicture(engine, 3, model);
        DrawList full;
        buildDrawList(engine, approximateFontMetrics(), full);
        DrawList bare = pictureLayersOnly(engine);
        auto layersFrame = [&] {
            app->draw(bare);
            app->present();
        };
        double best[3] = {1e9, 1e9, 1e9}, layers = 1e9;
        const std::uint64_t redrawsBefore = app->renderer().glyphLayer().redraws();
        for (int b = 0; b < kBatches; ++b) {
            for (int kind = Motion::Still; kind <= Motion::Pinch; ++kind) {
                Motion motion(engine, static_cast<Motion::Kind>(kind));
                auto wholeFrame = [&] {
                    engine.step(1.0f / 60, {});
                    motion.next();
                    app->draw();
                    app->present();
                };
                if (b == 0) batch(wholeFrame); // warm the caches and the glyph atlas
                best[kind] = std::min(best[kind], batch(wholeFrame));
            }
            layers = std::min(layers, batch(layersFrame));
        }
        // Hold-to-paint: one cell a frame, what goes up to the GPU for it.
        const std::uint64_t texelsBefore = app->renderer().textures().uploadedTexels();
        double painting = 1e9;
        if (GameObject* holder = engine.find("spriteController"); holder && holder->child(0)->spriteRenderer->sprite) {
            Texture& colour = *holder->child(0)->spriteRenderer->sprite->texture;
            int cell = 0;
            painting = batch([&] {
                colour.setPixel(cell % colour.width(), cell / colour.width(), Colour{1, 0, 0, 1});
                colour.apply();
                cell += 7;
                engine.step(1.0f / 60, {});
                app->draw();
                app->present();
            });
        }
        const double texelsPerFrame =
            static_cast<double>(app->renderer().textures().uploadedTexels() - texelsBefore) / kBatchFrames;
        const int side = bench::kBenchSides[model];
        std::size_t glyphs = 0;
        for (auto& c : full.commands)
            if (auto* run = std::get_if<GlyphRun>(&c)) glyphs += run->glyphs.size();
        std::printf("%s, 1080x1920, %dx%d picture, %zu numbers on screen:\n", conditions, side, side, glyphs);
        std::printf("  still %.3f ms, picture layers only %.3f ms, ratio %.2f (target <= 1.5)\n", best[0], layers,
                    best[0] / layers);
        std::printf("  panning %.3f ms (%.2fx still), pinching %.3f ms (%.2fx still) (targets < 16.7 ms, <= 2x)\n",
                    best[1], best[1] / best[0], best[2], best[2] / best[0]);
        std::printf("  painting a cell a frame %.3f ms, %.1f texels uploaded a frame\n", painting, texelsPerFrame);
        std::printf("  label layer redrawn %llu times in %d frames\n",
                    static_cast<unsigned long long>(app->renderer().glyphLayer().redraws() - redrawsBefore),
                    (kBatches * 3 + 4) * kBatchFrames);
    }
    std::printf("  texture uploads %llu\n", static_cast<unsigned long long>(app->renderer().textures().uploads()));
    return 0;
}

// What `tessera` does up to its first frame, on the built game content: the home screen,
// or (`picture`) picture 0 of category 3 as `--open builtin 3 0` opens it.
[[noreturn]] void startGame(const std::string& root, bool picture) {
    std::string error;
    auto app = DesktopApp::create({root + "/data", TESSERA_ASSETS_DIR, 540, 960, false}, error);
    if (!app) _exit(1);
    Engine& engine = app->engine();
    registerScenes(engine);
    if (picture) {
        GlobalValues::initializeListOfList();
        GlobalValues::currentCategory = 3;
        GlobalValues::selectedModelsIndex[3] = 0;
    }
    engine.loadScene(!picture && engine.hasScene("Home") ? "Home" : "Main");
    app->syncScreenSize();
    engine.step(1.0f / 60, {});
    app->draw();
    app->present();
    _exit(0); // the time to the first frame is what counts, not the tear-down
}

// Wall time of a fresh process of `program` with `args`, from spawn to exit.
double timeProcess(const char* program, std::vector<const char*> args) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    auto t = SteadyClock::now();
    pid_t pid;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? msSince(t) : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median start-up of `mode` against the bare program, over alternating runs.
bool startBench(const char* self, const std::string& root, const char* mode, const char* what) {
    std::vector<double> game, bare;
    for (int i = 0; i < kStartRuns; ++i) {
        game.push_back(timeProcess(self, {mode, root.c_str()}));
        bare.push_back(timeProcess(TESSERA_BARE_WINDOW, {}));
    }
    if (*std::min_element(game.begin(), game.end()) < 0 || *std::min_element(bare.begin(), bare.end()) < 0) {
        std::fprintf(stderr, "window_bench: a start-up run failed\n");
        return false;
    }
    double g = median(game), b = median(bare);
    std::printf("start-up to the first frame (%s): game %.1f ms, bare C program %.1f ms, ratio %.2f (target <= 1.15)\n",
                what, g, b, g / b);
    return true;
}

} // namespace

// The frames again on two cores of those this process may use, with Mesa's rasteriser
// told to use two threads, in a process of its own.
[[noreturn]] void twoCores(const std::string& root) {
    cpu_set_t allowed, two;
    CPU_ZERO(&two);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &two), ++taken;
        sched_setaffinity(0, sizeof two, &two);
    }
    setenv("LP_NUM_THREADS", "2", 1);
    const int result = frameBench(root, "frame on 2 cores");
    std::fflush(stdout);
    _exit(result);
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--start-game") == 0) startGame(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "--start-picture") == 0) startGame(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "--two-cores") == 0) twoCores(argv[2]);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "window_bench: needs a display (run it under Xvfb)\n");
        return 1;
    }
    setenv("SDL_RENDER_DRIVER", "opengl", 0);
    // Mesa's rasteriser starts a thread a core of the machine; pinned to a few cores (as
    // on a shared machine), as many threads as it may use.
    if (cpu_set_t allowed; !std::getenv("LP_NUM_THREADS") && sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&allowed)).c_str(), 1);
    setenv("SDL_RENDER_VSYNC", "0", 0); // measure the work, not the display's refresh
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera-window-bench-XXXXXX").string();
    std::string root = ::mkdtemp(pattern.data());
    bench::writeBenchPicture(root + "/assets");
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    int result = frameBench(root, "frame");
    std::fflush(stdout);
    if (result == 0) result = timeProcess(self.c_str(), {"--two-cores", root.c_str()}) < 0 ? 1 : 0;
    if (result == 0) {
        bool ok = startBench(self.c_str(), root, "--start-game", "home screen") &&
                  startBench(self.c_str(), root, "--start-picture", "straight to a picture");
        result = ok ? 0 : 1;
    }
    std::filesystem::remove_all(root);
    return result;
}
