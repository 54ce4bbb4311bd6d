// The whole frame through SDL's OpenGL renderer against a bare frame that draws only the
// picture's three layers (target: within 2x), and start-up to the first drawn frame
// against a bare SDL program that opens a window and draws one frame (target: 1.5x).
// Needs a display (run it under Xvfb); prints the times and the ratios.
#include "bench_picture.h"

#include "desktop/desktop_app.h"
#include "scenes/scenes.h"
#include "state/global_values.h"

#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <string>
#include <vector>

extern char** environ;

using namespace tessera;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBatches = 8;
constexpr int kBatchFrames = 40;
constexpr int kStartRuns = 7;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::unique_ptr<DesktopApp> openApp(const std::string& root, int w, int h) {
    std::string error;
    auto app = DesktopApp::create({root + "/data", root + "/assets", w, h, false}, error);
    if (!app) std::fprintf(stderr, "window_bench: %s\n", error.c_str());
    return app;
}

// Only the picture's layers: the sprites of "spriteController" and its first two children.
DrawList pictureLayersOnly(Engine& engine, const DrawList& full) {
    std::set<const Texture*> layers;
    if (GameObject* holder = engine.find("spriteController")) {
        for (GameObject* o : {holder, holder->child(0), holder->child(1)})
            if (o && o->spriteRenderer && o->spriteRenderer->sprite) layers.insert(o->spriteRenderer->sprite->texture.get());
    }
    DrawList bare{full.width, full.height, full.clear, {}};
    for (auto& c : full.commands)
        if (auto* q = std::get_if<TexturedQuad>(&c); q && layers.count(q->texture.get())) bare.add(*q);
    return bare;
}

int frameBench(const std::string& root) {
    auto app = openApp(root, 1080, 1920);
    if (!app) return 1;
    Engine& engine = app->engine();
    app->syncScreenSize();
    bench::openBenchPicture(engine);
    DrawList full;
    buildDrawList(engine, approximateFontMetrics(), full);
    DrawList bare = pictureLayersOnly(engine, full);

    // Batches of the two kinds take turns and the best batch of each counts, so that other
    // work on the machine weighs on neither.
    auto batch = [&](auto&& frame) {
        auto t = Clock::now();
        for (int i = 0; i < kBatchFrames; ++i) frame();
        int w, h;
        app->readPixels(w, h); // waits for the GPU to finish
        return msSince(t) / kBatchFrames;
    };
    auto wholeFrame = [&] {
        engine.step(1.0f / 60, {});
        app->draw();
        app->present();
    };
    auto layersFrame = [&] {
        app->draw(bare);
        app->present();
    };
    batch(wholeFrame); // warm the caches and the glyph atlas
    double whole = 1e9, layers = 1e9;
    for (int b = 0; b < kBatches; ++b) {
        whole = std::min(whole, batch(wholeFrame));
        layers = std::min(layers, batch(layersFrame));
    }
    std::printf("frame at 1080x1920, 100x100 picture, all numbers: whole %.3f ms, picture layers only %.3f ms, "
                "ratio %.2f (target <= 2)\n", whole, layers, whole / layers);
    std::printf("  texture uploads %llu, label layer redrawn %llu times\n",
                static_cast<unsigned long long>(app->renderer().textures().uploads()),
                static_cast<unsigned long long>(app->renderer().glyphLayer().redraws()));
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

[[noreturn]] void startBare() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_SetRenderDrawColor(r, 245, 242, 237, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    _exit(0);
}

// Wall time of a fresh process of this program in `mode`, from spawn to exit.
double timeProcess(const char* self, const char* mode, const std::string& root) {
    std::vector<char*> argv{const_cast<char*>(self), const_cast<char*>(mode), const_cast<char*>(root.c_str()), nullptr};
    auto t = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ) != 0) return -1;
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
        game.push_back(timeProcess(self, mode, root));
        bare.push_back(timeProcess(self, "--start-bare", root));
    }
    if (*std::min_element(game.begin(), game.end()) < 0 || *std::min_element(bare.begin(), bare.end()) < 0) {
        std::fprintf(stderr, "window_bench: a start-up run failed\n");
        return false;
    }
    double g = median(game), b = median(bare);
    std::printf("start-up to the first frame (%s): game %.1f ms, bare SDL window %.1f ms, ratio %.2f (target <= 1.5)\n",
                what, g, b, g / b);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--start-game") == 0) startGame(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], "--start-picture") == 0) startGame(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "--start-bare") == 0) startBare();
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "window_bench: needs a display (run it under Xvfb)\n");
        return 1;
    }
    setenv("SDL_RENDER_DRIVER", "opengl", 0);
    setenv("SDL_RENDER_VSYNC", "0", 0); // measure the work, not the display's refresh
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera-window-bench-XXXXXX").string();
    std::string root = ::mkdtemp(pattern.data());
    bench::writeBenchPicture(root + "/assets");
    int result = frameBench(root);
    if (result == 0) {
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        bool ok = startBench(self.c_str(), root, "--start-game", "home screen") &&
                  startBench(self.c_str(), root, "--start-picture", "straight to a picture");
        result = ok ? 0 : 1;
    }
    std::filesystem::remove_all(root);
    return result;
}
