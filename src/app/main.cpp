// Tessera on the desktop: reads the command line, starts the window (or the headless
// surface), registers the screens and plays, or runs a script.
#include "app/launch.h"
#include "app/script_runner.h"
#include "desktop/desktop_app.h"
#include "engine/files.h"
#include "scenes/scenes.h"

#include <cstdio>

using namespace tessera;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "tessera: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parseLaunchOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tessera: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    DesktopConfig config;
    config.dataDir = options->dataDir.empty() ? defaultDataDir() : options->dataDir;
    config.assetsDir = options->assetsDir.empty() ? TESSERA_ASSETS_DIR : options->assetsDir;
    config.width = options->width;
    config.height = options->height;
    config.headless = options->headless;
    if (!Files::directoryExists(config.assetsDir))
        return fail("no game resources in " + config.assetsDir + " (build the project, or pass --assets DIR)");

    auto app = DesktopApp::create(config, error);
    if (!app) return fail(error);
    Engine& engine = app->engine();
    registerScenes(engine);
    if (!prepareOpenPicture(*options, engine, error)) return fail(error);
    engine.loadScene(firstScene(*options, engine));

    if (options->headless) {
        app->openAudio();
        ScriptHost host{engine, [&app](const std::string& path) { app->saveShot(path); }};
        int result = runScript(options->script, host);
        engine.shutdown();
        return result;
    }
    app->run();
    return 0;
}
