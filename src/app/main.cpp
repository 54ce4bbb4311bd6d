// Tessera on the desktop: reads the command line, starts the window (or the headless
// surface), registers the screens and plays, or runs a script.
#include "app/export_command.h"
#include "app/launch.h"
#include "app/script_runner.h"
#include "desktop/desktop_app.h"
#include "desktop/http_client.h"
#include "engine/files.h"
#include "scenes/scenes.h"
#include "scenes/settings.h"
#include "scenes/share_sheet_layout.h"
#include "sharing/game_share_sheet.h"

#include <cstdio>
#include <filesystem>

using namespace tessera;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "tessera: %s\n", message.c_str());
    return 1;
}

// The folder of the running program, so an installed copy finds its content beside it.
std::string programDir(const char* argv0) {
    // The kernel's link gives the real path of the running program even when it was started
    // through PATH or a symlink, where argv[0] may be a bare name. Only when that link cannot be
    // read is argv[0] made absolute against the current folder.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parseLaunchOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tessera: %s\n%s", error.c_str(), kUsage);
        // A wrong command line exits with 2 and prints its usage on stderr, while failures after
        // parsing go through fail() and exit with 1.
        return 2;
    }
    // Help and version are answered before the content folder is looked for, so they work even
    // when it is missing.
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->version) {
        std::puts("tessera " TESSERA_VERSION);
        return 0;
    }

    DesktopConfig config;
    config.dataDir = options->dataDir.empty() ? defaultDataDir() : options->dataDir;
    std::string looked;
    config.assetsDir = findAssetsDir(options->assetsDir, programDir(argv[0]), TESSERA_ASSETS_DIR, &looked);
    if (config.assetsDir.empty())
        return fail("the game's content is missing (looked in " + looked + "); reinstall the game or pass --assets DIR");
    config.width = options->width;
    config.height = options->height;
    config.headless = options->headless;
    config.picturesDir = options->picturesDir;
    config.appIdentifier = settings::appIdentifier();
    // The desktop has no share sheet of its own: the game shows one over the screen.
    GameShareSheet shareSheet(buildShareSheet);
    // The config takes plain pointers to the share sheet and the HTTP client. Both are locals
    // declared before `app`, so they are destroyed after it.
    config.services.shareSheet = &shareSheet;
    config.cameraFile = options->cameraFile;
    config.cameraRotation = options->cameraRotation;
    CurlHttpClient http;
    config.services.http = &http;
    // Exports return here, before DesktopApp::create, so no window is made for them.
    if (options->exportFile.kind != LaunchOptions::Export::Kind::None)
        return runExportCommand(options->exportFile, config.assetsDir, config.dataDir);

    auto app = DesktopApp::create(config, error);
    if (!app) return fail(error);
    Engine& engine = app->engine();
    // The sheet was needed in the config before an engine existed, so it gets its engine only now.
    shareSheet.attach(engine);
    registerScenes(engine);
    // The picture choice has to be in place before loadScene.
    if (!prepareOpenPicture(*options, engine, error)) return fail(error);
    engine.loadScene(firstScene(*options, engine));
    handOverPhoto(*options, engine);

    if (options->headless) {
        app->openAudio();
        ScriptHost host{engine, [&app](const std::string& path) { app->saveShot(path); }, &app->scriptClock(),
                        [&app] { app->serveCaptures(true); }};
        int result = runScript(options->script, host);
        engine.shutdown();
        return result;
    }
    app->run();
    return 0;
}
