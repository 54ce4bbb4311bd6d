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
    int width = 0, height = 0;
    Open open = Open::Home;
    int category = 0, model = 0;   // --open builtin C M
    int cameraIndex = 0;           // --open camera I (position in the camera gallery)
    bool headless = false;
    std::string script;
    bool help = false;
};

inline constexpr const char* kUsage =
    "usage: tessera [--data-dir DIR] [--assets DIR] [--size WxH]\n"
    "               [--open builtin CATEGORY PICTURE | --open camera INDEX]\n"
    "               [--headless --script FILE]\n";

// nullopt and a message when the command line is wrong.
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv, std::string& error);

// Leaves the choices in GlobalValues the way the gallery does before it opens a picture,
// and creates the music player the home screen would have made. False and a message when
// that picture does not exist.
bool prepareOpenPicture(const LaunchOptions& options, Engine& engine, std::string& error);

// The scene the run begins on: "Main" for --open, else "Home" (or "Main" while the game
// has no home screen).
std::string firstScene(const LaunchOptions& options, const Engine& engine);

} // namespace tessera
