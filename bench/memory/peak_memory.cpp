// Peak resident memory of the game playing a 100 x 100 picture in a real 1080 x 1920
// window, side by side with a bare SDL program that opens the same window and presents
// frames: alternating runs of each, the median of each printed with their difference.
//
//   tessera_memory_bench [SECONDS [RUNS]]    (needs a display; sound on SDL's dummy device)
//
// The game runs twice a round: once only showing the picture, once played (with xdotool
// on the machine): the wheel zooms in on the middle until the numbers show, then a tap and
// a hold-and-drag paint as a player would.
// With TESSERA_MEMORY_SHOT=FILE, ImageMagick's `import` takes the screen of the first
// played run into FILE just before its memory is read, to see what was measured.
#include "bench_picture.h"
#include "engine/files.h"
#include "engine/preferences.h"
#include "state/store_keys.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace tessera;

// The built content with picture 0 of category 3 replaced by the bench's 100 x 100 one.
std::string makeAssets(const std::string& root) {
    const std::string assets = root + "/assets";
    Files::createDirectory(assets + "/List");
    for (const auto& entry : fs::directory_iterator(TESSERA_ASSETS_DIR))
        if (entry.path().filename() != "List") fs::create_symlink(entry.path(), assets + "/" + entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(std::string(TESSERA_ASSETS_DIR) + "/List"))
        if (entry.path().filename() != "3") fs::create_symlink(entry.path(), assets + "/List/" + entry.path().filename().string());
    bench::writeBenchPicture(assets);
    return assets;
}

// VmHWM of a running process, in KiB; 0 when it cannot be read.
long peakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Runs a helper program found on PATH and waits for it; false when it is not there.
bool runTool(std::vector<const char*> argv) {
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Zoom in on the picture's middle; then, in the block of cells numbered 0 (the colour
// selected at the start) that the zoom brings to (395, 457), tap a cell, then hold still
// and drag along its row.
bool play() {
    return runTool({"xdotool", "search", "--sync", "--name", "^Tessera$", "mousemove", "--window", "%1", "540", "1100",
                    "click", "--repeat", "12", "--delay", "40", "4", "sleep", "0.5", "mousemove", "--window", "%1",
                    "395", "457", "click", "1", "sleep", "0.3", "mousedown", "1", "sleep", "0.6",
                    "mousemove_relative", "20", "0", "sleep", "0.1", "mousemove_relative", "20", "0", "sleep", "0.1",
                    "mouseup", "1"});
}

// Runs the program for `seconds`, then reads its peak (and takes `shot`, when given) and
// stops it.
// Copies a running process's memory map, with each mapping's resident size, into `file`.
void keepMaps(pid_t pid, const std::string& file) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::ofstream(file) << in.rdbuf();
}

long measure(std::vector<std::string> args, double seconds, bool playIt = false, const char* shot = nullptr,
             const std::string& maps = {}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    if (playIt) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (!play()) std::fputs("memory_bench: no xdotool, the picture is not played, only shown\n", stderr);
    }
    std::this_thread::sleep_until(end);
    if (shot) runTool({"import", "-window", "root", shot});
    const long peak = peakKiB(pid);
    if (!maps.empty()) keepMaps(pid, maps);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return peak;
}

long median(std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 6;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    if (!std::getenv("DISPLAY")) {
        std::fputs("memory_bench: needs a display (DISPLAY=:N, e.g. Xvfb :N -screen 0 1280x2000x24)\n", stderr);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0); // the mixer runs and streams the music, heard or not

    std::string pattern = (fs::temp_directory_path() / "tessera-memory-XXXXXX").string();
    const std::string root = ::mkdtemp(pattern.data());
    const std::string assets = makeAssets(root);
    // Every run starts as a first visit: a played run's saved progress would otherwise make
    // the next run open on the question whether to continue, which takes no zoom or paint.
    int folders = 0;
    const auto game = [&] {
        const std::string data = root + "/data-" + std::to_string(folders++);
        Files::createDirectory(data);
        Preferences prefs(data + "/preferences.txt");
        prefs.setInt(keys::IsUserLearning.name, 1); // straight onto the picture, no tutorial over it
        prefs.save();
        return std::vector<std::string>{TESSERA_GAME, "--assets", assets, "--data-dir", data,
                                        "--size", "1080x1920", "--open", "builtin", "3", "0"};
    };
    std::vector<long> shown, played, bare;
    const char* maps = std::getenv("TESSERA_MEMORY_MAPS");
    const auto mapsFile = [&](int run, const char* kind) { return maps && run == 0 ? maps + std::string(".") + kind : ""; };
    for (int i = 0; i < runs; ++i) {
        shown.push_back(measure(game(), seconds, false, nullptr, mapsFile(i, "shown")));
        played.push_back(measure(game(), seconds, true, i == 0 ? std::getenv("TESSERA_MEMORY_SHOT") : nullptr,
                                 mapsFile(i, "played")));
        bare.push_back(measure({TESSERA_BARE_FRAMES, "1080", "1920"}, seconds, false, nullptr, mapsFile(i, "bare")));
    }
    fs::remove_all(root);
    const long b = median(bare);
    if (b == 0 || median(shown) == 0 || median(played) == 0) {
        std::fputs("memory_bench: a run failed to start or to report its memory\n", stderr);
        return 1;
    }
    std::printf("peak resident memory, 1080x1920 window, %dx%d picture, %.0f s, median of %d runs:\n",
                bench::kPictureSide, bench::kPictureSide, seconds, runs);
    std::printf("  bare SDL program presenting frames %.1f MB\n", b / 1024.0);
    for (const auto& [what, peaks] : {std::pair{"picture shown", shown}, std::pair{"picture played", played}})
        std::printf("  game, %-15s %.1f MB, %.1f MB over the bare program (target <= 25 MB)\n", what,
                    median(peaks) / 1024.0, (median(peaks) - b) / 1024.0);
    return 0;
}
