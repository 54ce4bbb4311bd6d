/*
 * Turns the command line into launch options and prepares the engine's global state for them.
 * Parsing touches no engine: it fills the options or gives an error text. The later functions take
 * the parsed options, find the content folder, pass on a photo, select the picture to open and
 * name the first scene. The selection travels through GlobalValues, so it has to be made before
 * the scene that reads it is loaded.
 */
#include "app/launch.h"

#include "engine/files.h"
#include "navigation/home.h"
#include "navigation/loading_script.h"
#include "navigation/photo_inbox.h"
#include "scenes/music_player_prefab.h"
#include "state/global_values.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tessera {
namespace {

// Succeeds only when the whole text is a number: "12" passes, while "", "+5", "12x" and values too
// big for an int fail. For "12x" out has already become 12, so callers must not use it after a
// false.
bool parseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first 'x', so "540x960" gives 540 and 960. Both sides must lie in 64 to 8192, ends
// included; w and h may already be overwritten when this returns false.
bool parseSize(std::string_view s, int& w, int& h) {
    auto x = s.find('x');
    return x != std::string_view::npos && parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 8192 && h <= 8192;
}

} // namespace

// Reads the arguments from left to right, and a repeated option overwrites its earlier value. The
// first bad argument ends the parse with nullopt and a text in error, even after --help or
// --version.
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv, std::string& error) {
    LaunchOptions o;
    auto need = [&](int& i, int count) {
        // Tells whether count values follow position i. With argc 3 and i 1, one value fits (2 <
        // 3) but two do not (3 < 3). Only the number of arguments is checked, not what they look
        // like.
        if (i + count < argc) return true;
        error = std::string(argv[i]) + " needs " + std::to_string(count) + " value(s)";
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!need(i, 1)) return std::nullopt;
            o.dataDir = argv[++i];
        } else if (a == "--assets") {
            if (!need(i, 1)) return std::nullopt;
            o.assetsDir = argv[++i];
        } else if (a == "--pictures-dir") {
            if (!need(i, 1)) return std::nullopt;
            o.picturesDir = argv[++i];
        } else if (a == "--size") {
            if (!need(i, 1)) return std::nullopt;
            // The comma operator assigns the error text first and then returns nullopt; the other
            // failing returns use the same form.
            if (!parseSize(argv[++i], o.width, o.height)) return error = "--size wants WxH, e.g. 540x960", std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!need(i, 1)) return std::nullopt;
            o.script = argv[++i];
        } else if (a == "--export-timelapse" || a == "--print-sheet") {
            using Kind = LaunchOptions::Export::Kind;
            // need runs first, so argv is not read past its end. Its own message is replaced by
            // the fuller one below.
            if (!need(i, 3) || !parseInt(argv[i + 1], o.exportFile.category) || !parseInt(argv[i + 2], o.exportFile.model))
                return error = std::string(a) + " wants a category, a picture number and a file", std::nullopt;
            o.exportFile.kind = a == "--print-sheet" ? Kind::Sheet : Kind::Timelapse;
            o.exportFile.file = argv[i + 3];
            // Lands on the file argument; the loop's ++i then steps to the next option.
            i += 3;
        } else if (a == "--open") {
            // Asks for two values because the shortest form, "camera I", has a kind and a number.
            // The builtin form checks again from the kind, as it needs two numbers after it.
            if (!need(i, 2)) return std::nullopt;
            std::string_view kind = argv[++i];
            if (kind == "builtin") {
                if (!need(i, 2) || !parseInt(argv[i + 1], o.category) || !parseInt(argv[i + 2], o.model))
                    return error = "--open builtin wants a category and a picture number", std::nullopt;
                o.open = LaunchOptions::Open::Builtin;
                i += 2;
            } else if (kind == "camera") {
                if (!parseInt(argv[++i], o.cameraIndex)) return error = "--open camera wants a number", std::nullopt;
                o.open = LaunchOptions::Open::Camera;
            } else {
                return error = "--open wants 'builtin C M' or 'camera I'", std::nullopt;
            }
        } else if (a == "--photo" || a == "--camera") {
            if (!need(i, 1)) return std::nullopt;
            (a == "--photo" ? o.photo : o.cameraFile) = argv[++i];
        } else if (a == "--camera-rotation") {
            int degrees = 0;
            if (!need(i, 1) || !parseInt(argv[++i], degrees)) return error = "--camera-rotation wants degrees", std::nullopt;
            // Stored only after the number has parsed, so a failed parse never leaves a rotation
            // in the options.
            o.cameraRotation = degrees;
        } else if (!a.empty() && a[0] != '-' && o.photo.empty()) {
            o.photo = a; // a desktop's "open with" hands the file alone
        } else {
            return error = "unknown option " + std::string(a), std::nullopt;
        }
    }
    // These checks wait until all arguments are read, so options that depend on each other may
    // come in either order.
    if (o.cameraRotation && o.cameraFile.empty()) return error = "--camera-rotation goes with --camera FILE", std::nullopt;
    if (!o.script.empty() && !o.headless) return error = "--script runs with --headless", std::nullopt;
    if (o.headless && o.script.empty()) return error = "--headless needs --script FILE", std::nullopt;
    return o;
}

// A folder given by the user is the only one tried, with no fallback to the others. On failure the
// result is empty and looked receives the tried places joined by ", "; it must not be null then.
std::string findAssetsDir(const std::string& given, const std::string& exeDir, const std::string& buildAssets,
                          std::string* looked) {
    std::vector<std::string> places;
    if (!given.empty()) places = {given};
    else places = {std::filesystem::path(exeDir + "/../share/tessera").lexically_normal().string(), buildAssets};
    for (const auto& dir : places)
        // Every content folder has its pictures; an empty or foreign folder is not one.
        if (Files::directoryExists(dir + "/List")) return dir;
    looked->clear();
    for (const auto& dir : places) *looked += (looked->empty() ? "" : ", ") + dir;
    return {};
}

namespace {

// A run that skips the home screen makes its music player here, as the home screen would have.
void ensureMusicPlayer(Engine& engine) {
    if (GlobalValues::isMusicActive) return;
    GameObject* player = createRunMusicPlayer(engine, createMusicPlayer);
    // The stored settings are applied by a delayed call, 0.05 after the player is made. The lambda
    // holds the engine by reference, so the engine must still exist when it runs.
    engine.invoke(*player, "userSetting", 0.05f, [&engine] { applyStoredSoundSettings(engine); });
}

} // namespace

void handOverPhoto(const LaunchOptions& o, Engine& engine) {
    if (o.photo.empty()) return;
    ensureMusicPlayer(engine);
    // The photo is passed on only if an inbox exists at this moment, so the inbox has to be set up
    // before this call.
    if (PhotoInbox::current) PhotoInbox::current->receive(o.photo);
}

// Records the wanted picture in GlobalValues but loads no scene itself. On false, error says why
// and the selection is left as it was, though the music player may already have been made.
bool prepareOpenPicture(const LaunchOptions& o, Engine& engine, std::string& error) {
    if (o.open == LaunchOptions::Open::Home) return true;
    ensureMusicPlayer(engine);
    if (o.open == LaunchOptions::Open::Builtin) {
        const int categories = static_cast<int>(GlobalValues::totalModels.size());
        // The range test on the category comes before totalModels is indexed with it.
        if (o.category < 0 || o.category >= categories || o.model < 0 || o.model >= GlobalValues::totalModels[o.category]) {
            error = "there is no built-in picture " + std::to_string(o.category) + " " + std::to_string(o.model);
            return false;
        }
        GlobalValues::isCameraSelected = false;
        GlobalValues::currentCategory = o.category;
        GlobalValues::currentModel = o.model;
        GlobalValues::selectedModelsIndex[o.category] = o.model;
    } else {
        // Emptied before reading, so that entries from an earlier read cannot count towards the
        // range check below.
        GlobalValues::cameraList.clear();
        GlobalValues::cameraListTrack.clear();
        LoadingScript::of(engine)->readCameraPictures();
        if (o.cameraIndex < 0 || o.cameraIndex >= static_cast<int>(GlobalValues::cameraListTrack.size())) {
            error = "there is no camera picture " + std::to_string(o.cameraIndex) + " (" +
                    std::to_string(GlobalValues::cameraListTrack.size()) + " in " +
                    engine.files().persistentDataPath() + "/Camera/Greyscale)";
            return false;
        }
        GlobalValues::isCameraSelected = true;
        GlobalValues::currentModel = o.cameraIndex;
        GlobalValues::selectedCameraModelIndex = o.cameraIndex;
    }
    return true;
}

std::string firstScene(const LaunchOptions& o, const Engine& engine) {
    // A chosen picture skips the home screen, and so does an engine in which no "Home" scene is
    // registered.
    if (o.open != LaunchOptions::Open::Home || !engine.hasScene("Home")) return "Main";
    return "Home";
}

} // namespace tessera
