// Tessera in a browser: the desktop front end on the page's canvas, stepped once per
// animation frame. The page (page/index.html, web_page.js) has read the saved progress
// from the browser's storage into /data before main runs, and writes it back after every
// file the game replaces.
#include "desktop/desktop_app.h"
#include "scenes/scene_dump.h"
#include "scenes/scenes.h"
#include "web/web_share.h"
#include "web/xhr_http_client.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace tessera;

namespace {

struct Host {
    XhrHttpClient http;
    WebShareSheet share;
    WebGallerySaver gallery;
    std::unique_ptr<DesktopApp> app;
    bool firstFrame = true;
    std::string dump;   // the last dump handed to the page, alive until the next
};

Host* host = nullptr;

void frame() {
    host->share.deliver();
    if (!host->app->frame()) {
        emscripten_cancel_main_loop();
        host->app->engine().shutdown();
        EM_ASM(Module.tesseraEnded && Module.tesseraEnded());
        return;
    }
    if (host->firstFrame) {
        host->firstFrame = false;
        EM_ASM(Module.tesseraFirstFrame && Module.tesseraFirstFrame());
    }
}

} // namespace

extern "C" {

// The browser's back (its button, the phone's back gesture) is the game's back key.
EMSCRIPTEN_KEEPALIVE void tessera_back() {
    if (host && host->app) host->app->input().backKey();
}

// The page is hidden: a phone may end it from here without a word, so what a closing
// window would write is written now. The game plays on if the page comes back.
EMSCRIPTEN_KEEPALIVE void tessera_page_hidden() {
    if (host && host->app) host->app->engine().shutdown();
}

EMSCRIPTEN_KEEPALIVE void tessera_share_answered(int id, int shared) {
    if (host) host->share.answered(id, shared != 0);
}

// The scene as the scripted mode dumps it, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* tessera_dump() {
    if (!host || !host->app) return "";
    host->dump = dumpScene(host->app->engine());
    return host->dump.c_str();
}

} // extern "C"

int main() {
    host = new Host();   // lives as long as the page
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    DesktopConfig config;
    config.dataDir = "/data";
    config.assetsDir = "/assets";
    config.width = static_cast<int>(cssWidth);
    config.height = static_cast<int>(cssHeight);
    config.services.http = &host->http;
    config.services.shareSheet = &host->share;
    config.services.gallerySaver = &host->gallery;
    std::string error;
    host->app = DesktopApp::create(config, error);
    if (!host->app) {
        std::fprintf(stderr, "tessera: %s\n", error.c_str());
        EM_ASM({ Module.tesseraFailed && Module.tesseraFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    registerScenes(host->app->engine());
    host->app->engine().loadScene("Home");
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
