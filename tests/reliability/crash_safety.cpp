// The real game, headless, colouring one cell a visit and leaving (which saves) over and
// over, killed with SIGKILL at random moments. After every kill the next start must find
// every file readable, no temporary file of a cut-off write, and the progress the same as
// before the kill or a later saved visit: never a mix, never less than before.
//
//   tessera_crash_safety --binary PATH --assets DIR [--kills N] [--random-start S] [--workers W] [--keep DIR]
#include "data_folder_check.h"

#include "base/png_codec.h"
#include "base/texture.h"
#include "engine/files.h"
#include "state/composed_picture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessera {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCategory = 3, kModel = 0;
constexpr int kVisitsPerRun = 12;
// Before the picture runs out of cells, its progress is wiped and colouring starts over.
constexpr std::size_t kCellsBeforeStartingOver = 1000;

struct Options {
    std::string binary, assets, keep;
    int kills = 200;
    int workers = 2;
    unsigned start = static_cast<unsigned>(std::random_device{}());
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--binary") o.binary = v;
        else if (a == "--assets") o.assets = v;
        else if (a == "--kills") o.kills = std::stoi(v);
        else if (a == "--random-start") o.start = static_cast<unsigned>(std::stoul(v));
        else if (a == "--keep") o.keep = v;
        else if (a == "--workers") o.workers = std::max(1, std::stoi(v));
        else return std::nullopt;
    }
    if (o.binary.empty() || o.assets.empty() || argc % 2 == 0) return std::nullopt;
    return o;
}

// One visit: the hint brings the next cell of the selected colour to the middle of the
// picture area, a tap there colours it, back saves and goes to the gallery, and the
// picture's cell there opens it again with its progress (the tools wait 2 s after a resume).
std::string visitScript(bool resume) {
    std::string s = "frames 20\n";
    if (resume) s += "click yes\nseconds 2.1\n";
    for (int i = 0; i < kVisitsPerRun; ++i)
        s += "click hint\nseconds 1.2\npress 540 960\nrelease\nframes 3\nclick back\nframes 20\n"
             "click picture" + std::to_string(kModel) + "\nseconds 1\nclick yes\nseconds 2.1\n";
    return s;
}

pid_t spawnGame(const Options& o, const std::string& data, const std::string& script, bool open) {
    std::vector<std::string> args{o.binary, "--headless", "--script", script, "--data-dir", data, "--assets", o.assets};
    if (open) args.insert(args.end(), {"--open", "builtin", std::to_string(kCategory), std::to_string(kModel)});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = data + "/../game.log";
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, o.binary.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return error == 0 ? pid : -1;
}

int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The coloured cells of a progress file, by index; nullopt when it does not read. Blank
// cells of the picture are written as opaque white with the first save, so they are no
// colouring and do not count.
std::optional<std::set<int>> colouredCells(const std::string& path, const Texture& picture, std::string& problem) {
    if (!Files::exists(path)) return std::set<int>{};
    Texture t(1, 1);
    if (!t.loadImage(Files::readAllBytes(path))) {
        problem = "the progress file does not read";
        return std::nullopt;
    }
    std::set<int> cells;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.getPixel(x, y).a > 0.5f && picture.getPixel(x, y).a >= 0.5f) cells.insert(y * t.width() + x);
    return cells;
}

// The thumbnail shows the progress, or is older than it, so the next gallery composes it again.
std::string checkThumbnail(const std::string& data, const std::string& assets) {
    const std::string stem = data + "/List/" + std::to_string(kCategory) + "/" + std::to_string(kModel);
    if (!Files::exists(stem + "c.png") || thumbnailIsBehind(stem + "c.png", stem + ".png")) return {};
    Texture progress(1, 1), thumbnail(1, 1), grey(1, 1);
    const std::string greyPath = assets + "/List/" + std::to_string(kCategory) + "/Grey/" + std::to_string(kModel) + ".png";
    if (!progress.loadImage(Files::readAllBytes(stem + "c.png")) || !thumbnail.loadImage(Files::readAllBytes(stem + ".png")) ||
        !grey.loadImage(Files::readAllBytes(greyPath)))
        return "the progress, the thumbnail or the grey picture does not read";
    const TextureRef composed = composeLayers(progress, grey);
    const auto a = composed->bytes(), b = thumbnail.bytes();
    if (!std::equal(a.begin(), a.end(), b.begin(), b.end())) return "the thumbnail disagrees with a progress older than it";
    return {};
}

struct Tally {
    int filesChecked = 0, unchanged = 0, finished = 0;
    std::size_t saved = 0;
    std::string problem; // empty while every check held
};

// One data folder, `kills` kills in a row.
Tally killOver(const Options& o, const std::string& work, int kills, unsigned start) {
    const std::string data = work + "/data", script = work + "/visits.script", quiet = work + "/start.script";
    const std::string progressFile =
        data + "/List/" + std::to_string(kCategory) + "/" + std::to_string(kModel) + "c.png";
    fs::remove_all(work);
    fs::create_directories(data);
    // The tutorial video would hold the first visit.
    std::ofstream(data + "/preferences.txt") << "tessera-preferences 1\ni\tIsUserLearning\t1\n";
    std::ofstream(quiet) << "frames 2\nquit\n";
    std::mt19937 random(start);
    Tally tally;
    const auto fail = [&](int kill, std::string problem) {
        tally.problem = (kill ? "after kill " + std::to_string(kill) + ": " : "") + problem + " (random start " +
                        std::to_string(start) + ", files in " + work + ")";
        return tally;
    };

    // One run to the end, to learn how long a run lasts and that the script fits the game.
    std::ofstream(script) << visitScript(false) << "dump " << work << "/end.json\n";
    const auto began = Clock::now();
    if (const int code = waitFor(spawnGame(o, data, script, true)); code != 0)
        return fail(0, "the visits do not run to the end (exit " + std::to_string(code) + ")");
    const double runSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    const auto dump = Files::readAllBytes(work + "/end.json");
    if (std::string(dump.begin(), dump.end()).find("\"totalColorPixels\": " + std::to_string(kVisitsPerRun) + ",") ==
        std::string::npos)
        return fail(0, "a whole run did not colour one cell a visit");
    std::string problem;
    Texture picture(1, 1);
    const std::string colourPath = o.assets + "/List/" + std::to_string(kCategory) + "/Color/" + std::to_string(kModel) + ".png";
    if (!picture.loadImage(Files::readAllBytes(colourPath))) return fail(0, "the picture " + colourPath + " does not read");
    std::set<int> before = *colouredCells(progressFile, picture, problem);
    tally.saved = kVisitsPerRun;

    std::uniform_real_distribution<double> moment(0.0, runSeconds);
    for (int kill = 1; kill <= kills; ++kill) {
        std::ofstream(script, std::ios::trunc) << visitScript(!before.empty());
        const pid_t pid = spawnGame(o, data, script, true);
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        ::kill(pid, SIGKILL);
        if (waitFor(pid) != 128 + SIGKILL) ++tally.finished;

        // The next start: it must open, and leave a readable folder behind.
        if (const int code = waitFor(spawnGame(o, data, quiet, false)); code != 0)
            problem = "the next start failed (exit " + std::to_string(code) + ")";
        if (problem.empty()) problem = checkDataFolder(data, tally.filesChecked);
        if (problem.empty()) problem = checkThumbnail(data, o.assets);
        const auto after = problem.empty() ? colouredCells(progressFile, picture, problem) : std::nullopt;
        if (after && !std::includes(after->begin(), after->end(), before.begin(), before.end()))
            problem = "the progress lost cells it had before the kill";
        if (after && after->size() > before.size() + kVisitsPerRun) problem = "the progress holds more than was coloured";
        if (!problem.empty()) return fail(kill, problem);
        if (*after == before) ++tally.unchanged;
        tally.saved += after->size() - before.size();
        before = *after;
        if (before.size() > kCellsBeforeStartingOver) {
            fs::remove_all(data + "/List");
            before.clear();
        }
    }
    return tally;
}

int run(const Options& o) {
    // fsync on a memory file system costs nothing, so the kills fall at every step of a save.
    const fs::path base = o.keep.empty() ? (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                               ("tessera-kills-" + std::to_string(getpid()))
                                         : fs::path(o.keep);
    std::cout << "crash safety: random start " << o.start << ", " << o.kills << " kills over " << o.workers
              << " data folders under " << base.string() << std::endl;
    std::vector<Tally> tallies(o.workers);
    std::vector<std::thread> workers;
    for (int w = 0; w < o.workers; ++w) {
        const int kills = o.kills / o.workers + (w < o.kills % o.workers ? 1 : 0);
        workers.emplace_back([&, w, kills] { tallies[w] = killOver(o, (base / std::to_string(w)).string(), kills, o.start + w); });
    }
    for (auto& t : workers) t.join();
    Tally all;
    for (const Tally& t : tallies) {
        if (!t.problem.empty()) {
            std::cerr << "crash safety: " << t.problem << "\n";
            return 1;
        }
        all.filesChecked += t.filesChecked;
        all.unchanged += t.unchanged;
        all.finished += t.finished;
        all.saved += t.saved;
    }
    std::cout << "crash safety: " << o.kills << " kills, " << all.filesChecked << " files checked, all readable, no "
              << "temporary left; " << all.unchanged << " kills fell before a save, " << all.finished
              << " runs ended before their kill; " << all.saved << " cells saved in all" << std::endl;
    if (o.keep.empty()) fs::remove_all(base);
    return 0;
}

} // namespace
} // namespace tessera

int main(int argc, char** argv) {
    const auto options = tessera::parse(argc, argv);
    if (!options) {
        std::cerr << "usage: tessera_crash_safety --binary PATH --assets DIR [--kills N] [--random-start S] [--workers W] [--keep DIR]\n";
        return 2;
    }
    return tessera::run(*options);
}
