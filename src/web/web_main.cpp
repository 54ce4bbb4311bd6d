// Tessera in a browser: the desktop front end on the page's canvas, stepped once per
// animation frame. The page (page/index.html, web_page.js) has read the saved progress
// from the browser's storage into /data before main runs, and writes it back after every
// file the game replaces.
#include "desktop/desktop_app.h"
#include "scenes/scene_dump.h"
#include "scenes/scenes.h"
#include "scenes/share_sheet_layout.h"
#include "sharing/game_share_sheet.h"
#include "web/web_clipboard.h"
#include "web/web_share.h"
#include "web/xhr_http_client.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

using namespace tessera;

namespace {

struct Host {
    XhrHttpClient http;
    GameShareSheet ownSheet{buildShareSheet};   // where the browser cannot share files
    WebShareSheet share{ownSheet};
    WebGallerySaver gallery;
    WebClipboard clipboard;
    std::unique_ptr<DesktopApp> app;
    bool firstFrame = true;
    std::string answer;   // the last text handed to the page, alive until the next
    // The time the frames took (events, step, drawing) since the page last asked.
    int frames = 0;
    double frameMs = 0, longestFrameMs = 0;
};

Host* host = nullptr;

void frame() {
    host->share.deliver();
    const double start = emscripten_get_now();
    const bool going = host->app->frame();
    const double spent = emscripten_get_now() - start;
    ++host->frames;
    host->frameMs += spent;
    host->longestFrameMs = std::max(host->longestFrameMs, spent);
    if (!going) {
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

// For the page's tests: the scene as the scripted mode dumps it,
EMSCRIPTEN_KEEPALIVE const char* tessera_dump() {
    if (!host || !host->app) return "";
    host->answer = dumpScene(host->app->engine());
    return host->answer.c_str();
}

// where a shown element's centre is ("X Y" in canvas pixels, top left origin; "" when
// none is shown),
EMSCRIPTEN_KEEPALIVE const char* tessera_element_centre(const char* name) {
    if (!host || !host->app) return "";
    const auto at = shownElementCentre(host->app->engine(), name);
    host->answer = at ? std::to_string(at->x) + " " + std::to_string(at->y) : "";
    return host->answer.c_str();
}

// and how long the frames took since the last question, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tessera_frame_times() {
    if (!host) return "{}";
    const double mean = host->frames ? host->frameMs / host->frames : 0;
    host->answer = "{\"frames\": " + std::to_string(host->frames) + ", \"meanMs\": " + std::to_string(mean) +
                   ", \"longestMs\": " + std::to_string(host->longestFrameMs) + "}";
    host->frames = 0;
    host->frameMs = host->longestFrameMs = 0;
    return host->answer.c_str();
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
    config.services.clipboard = &host->clipboard;
    std::string error;
    host->app = DesktopApp::create(config, error);
    if (!host->app) {
        std::fprintf(stderr, "tessera: %s\n", error.c_str());
        EM_ASM({ Module.tesseraFailed && Module.tesseraFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    host->ownSheet.attach(host->app->engine());
    registerScenes(host->app->engine());
    host->app->engine().loadScene("Home");
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
