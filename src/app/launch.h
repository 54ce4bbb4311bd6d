#pragma once
// The command line of `tessera` and what it asks for before the first frame: which
// folders, which window, and which picture to open straight away.
#include "engine/engine.h"

#include <optional>
#include <string>

namespace tessera {

struct LaunchOptions {
    enum class Open { Home, Builtin, Camera };
    std::string dataDir;     // empty: defaultDataDir()
    std::string assetsDir;   // empty: the build's assets
    std::string picturesDir; // empty: the player's Pictures folder
    int width = 0, height = 0;
    Open open = Open::Home;
    int category = 0, model = 0;   // --open builtin C M
    int cameraIndex = 0;           // --open camera I (position in the camera gallery)
    bool headless = false;
    std::string script;
    bool help = false;
    bool version = false;
    std::string photo;                  // --photo FILE, or FILE alone: its preview first
    std::string cameraFile;             // --camera FILE: a still photo as the camera
    std::optional<int> cameraRotation;  // --camera-rotation DEG
    // --export-timelapse C M FILE / --print-sheet C M FILE: write the file, open no window.
    struct Export {
        enum class Kind { None, Timelapse, Sheet } kind = Kind::None;
        int category = 0, model = 0;
        std::string file;
    } exportFile;
};

// One line per option. Whoever adds an option adds its line here and in the manual page
// (packaging/tessera.6); a test checks that the page names every option listed here.
inline constexpr const char* kUsage =
    "usage: tessera [OPTION]...\n"
    "  --data-dir DIR             keep progress and settings in DIR (default ~/.local/share/tessera)\n"
    "  --assets DIR               read the game's content from DIR\n"
    "  --pictures-dir DIR         save pictures under DIR instead of the Pictures folder\n"
    "  --size WxH                 window size in pixels, e.g. 540x960\n"
    "  --open builtin C M         open picture M of category C straight away\n"
    "  --open camera I            open picture I of the camera gallery straight away\n"
    "  --headless                 run without a window (needs --script)\n"
    "  --script FILE              play the commands of FILE, then quit (see docs/SCRIPTING.md)\n"
    "  --export-timelapse C M F   write picture M of category C's timelapse GIF to F, then quit\n"
    "  --print-sheet C M F        write picture M of category C's colouring sheet PDF to F, then quit\n"
    "  --photo FILE               start on the preview of the photo FILE (also: tessera FILE)\n"
    "  --camera FILE              show the photo FILE as the camera's live picture\n"
    "  --camera-rotation DEG      turn that camera's picture by DEG degrees clockwise\n"
    "  --version                  print the version and quit\n"
    "  -h, --help                 print this help and quit\n";

// The content folder to play from: `given` (--assets) when set, else the installed
// content beside the program (exeDir/../share/tessera), else the build's. Empty, with
// the places it looked in *looked, when none holds the game's content.
std::string findAssetsDir(const std::string& given, const std::string& exeDir, const std::string& buildAssets,
                          std::string* looked);

// nullopt and a message when the command line is wrong.
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv, std::string& error);

// Leaves the choices in GlobalValues the way the gallery does before it opens a picture,
// and creates the music player the home screen would have made. False and a message when
// that picture does not exist.
bool prepareOpenPicture(const LaunchOptions& options, Engine& engine, std::string& error);

// Hands the --photo file to the game as a dropped file, once the first scene is loaded.
void handOverPhoto(const LaunchOptions& options, Engine& engine);

// The scene the run begins on: "Main" for --open, else "Home" (or "Main" while the game
// has no home screen).
std::string firstScene(const LaunchOptions& options, const Engine& engine);

} // namespace tessera
