#include "desktop/desktop_app.h"

#ifndef __EMSCRIPTEN__
#include "desktop/desktop_file_chooser.h"
#include "desktop/still_cameras.h"
#include "desktop/v4l2_cameras.h"
#endif

#include "engine/files.h"
#include "base/log.h"
#include "base/png_codec.h"

#include <algorithm>

namespace tessera {
namespace {

constexpr int kPhoneWidth = 540, kPhoneHeight = 960;
constexpr int kHeadlessWidth = 1080, kHeadlessHeight = 1920;
constexpr int kSmallestSide = 320; // below this the buttons and numbers are too small to use
constexpr float kPinchSteps = 40;   // trackpad pinch distance to wheel steps
// The game zooms by a fixed 4/15 of a unit per wheel step, which is a phone's feel for a
// view of a few dozen units. On a desktop one notch of the wheel over the picture counts
// as this share of the current view size in steps, so a notch zooms about 12% at any zoom.
constexpr float kNotchShareOfView = 0.45f;

// Ctrl+Z takes a stroke back; Ctrl+Shift+Z and Ctrl+Y put it back. Held, they repeat.
void historyKey(InputCollector& input, const SDL_KeyboardEvent& key) {
    if (!(key.keysym.mod & KMOD_CTRL)) return;
    if (key.keysym.sym == SDLK_z)
        (key.keysym.mod & KMOD_SHIFT) ? input.redoKey() : input.undoKey();
    else if (key.keysym.sym == SDLK_y)
        input.redoKey();
}

std::vector<std::string> fontDirs(const std::string& assetsDir) {
    return {assetsDir + "/Fonts", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/font-awesome"};
}

// Phone-shaped, and never taller than the display leaves room for.
void defaultWindowSize(int& w, int& h) {
    h = kPhoneHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) h = std::min(h, usable.h * 92 / 100);
    w = h * kPhoneWidth / kPhoneHeight;
}

} // namespace

std::unique_ptr<DesktopApp> DesktopApp::create(const DesktopConfig& config, std::string& error) {
    std::unique_ptr<DesktopApp> app(new DesktopApp());
    if (!app->start(config, error)) return nullptr;
    return app;
}

bool DesktopApp::start(const DesktopConfig& config, std::string& error) {
    audio_ = std::make_unique<SdlAudio>();
    int w = config.width, h = config.height;
    if (config.headless) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(0) != 0) return error = SDL_GetError(), false;
        sdlStarted_ = true;
        if (w <= 0 || h <= 0) w = kHeadlessWidth, h = kHeadlessHeight;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot open a window (no display?): ") + SDL_GetError();
            return false;
        }
        sdlStarted_ = true;
        // Without a display SDL falls back to drawing nowhere; a player would see nothing,
        // so only take that when it was asked for by name.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
        if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
            error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
            return false;
        }
        if (w <= 0 || h <= 0) defaultWindowSize(w, h);
        window_ = SDL_CreateWindow("Tessera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return error = std::string("cannot open a window: ") + SDL_GetError(), false;
        // Each draw goes to the GPU as it is made: the renderer already hands SDL whole
        // batches, and SDL's own queue would hold every vertex of a frame at once.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        // After the renderer: making one may build the window again and drop its hints.
        SDL_SetWindowMinimumSize(window_, std::min(w, kSmallestSide), std::min(h, kSmallestSide));
    }
    if (!sdl_) return error = std::string("cannot draw: ") + SDL_GetError(), false;
    renderer_ = std::make_unique<Renderer>(sdl_, fontDirs(config.assetsDir));

    int pw = w, ph = h;
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    if (!config.appIdentifier.empty()) system_.info.identifier = config.appIdentifier;
    gallery_ = std::make_unique<PicturesGallerySaver>(picturesDirectory(config.picturesDir));
    // SDL's clipboard needs the video subsystem: the headless run keeps its clipboard in memory.
    if (!config.headless) clipboard_ = std::make_unique<DesktopClipboard>();
    Services services;
    services.audio = audio_.get();
    services.system = &system_;
    services.analytics = &analytics_;
    chooseCameras(config);
    services.cameras = cameras_.get();
    services.fileChooser = chooser_.get();
    // A script sets the time and moves it with its frames; it starts at the real time.
    if (config.headless) scriptClock_.set(localClock_.now());
    services.clock = config.headless ? static_cast<Clock*>(&scriptClock_) : &localClock_;
    services.permissions = &permissions_;
    services.review = &review_;
    services.packages = &packages_;
    services.screenCapture = &capture_;
    services.gallerySaver = config.services.gallerySaver ? config.services.gallerySaver : gallery_.get();
    services.clipboard = config.services.clipboard ? config.services.clipboard : clipboard_.get();
    services.shareSheet = config.services.shareSheet;
    services.http = config.services.http;
    engine_ = std::make_unique<Engine>(EngineConfig{config.dataDir, config.assetsDir, pw, ph}, services);
    return true;
}

// Webcams in a window; a still photo when one is named; headless runs stay predictable.
// A browser has neither V4L2 webcams nor a chooser program to run: there the capture
// screen finds no camera.
void DesktopApp::chooseCameras([[maybe_unused]] const DesktopConfig& config) {
#ifndef __EMSCRIPTEN__
    if (!config.cameraFile.empty() || config.headless)
        cameras_ = std::make_unique<StillCameras>(config.cameraFile, config.cameraRotation);
    else
        cameras_ = std::make_unique<V4l2Cameras>();
    if (!config.headless) chooser_ = std::make_unique<DesktopFileChooser>();
#endif
}

DesktopApp::~DesktopApp() {
    // The engine lets go of its sources before the sound device and SDL go away.
    engine_.reset();
    renderer_.reset();
    audio_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

Vec2 DesktopApp::windowToPixels(float x, float y) const {
    // On high-density screens the window counts points and the renderer pixels.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    if (!window_) ww = pw, wh = ph;
    return {x * pw / std::max(1, ww), y * ph / std::max(1, wh)};
}

void DesktopApp::handle(const SDL_Event& e) {
    auto direct = [](SDL_TouchID id) { return SDL_GetTouchDeviceType(id) == SDL_TOUCH_DEVICE_DIRECT; };
    int pw = 0, ph = 0;
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; their mouse copies would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) input_.mouseDown(windowToPixels(e.button.x, e.button.y));
        else input_.mouseUp(windowToPixels(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input_.mouseMove(windowToPixels(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        float steps = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        input_.wheel(steps);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only a touch screen's fingers are points on the screen; a trackpad's are not.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !direct(e.tfinger.touchId)) break;
        SDL_GetRendererOutputSize(sdl_, &pw, &ph);
        Vec2 at{e.tfinger.x * pw, e.tfinger.y * ph};
        if (e.type == SDL_FINGERDOWN) input_.fingerDown(e.tfinger.fingerId, at);
        else if (e.type == SDL_FINGERMOTION) input_.fingerMove(e.tfinger.fingerId, at);
        else input_.fingerUp(e.tfinger.fingerId);
        break;
    }
    case SDL_MULTIGESTURE:
        if (!direct(e.mgesture.touchId)) input_.wheel(e.mgesture.dDist * kPinchSteps);
        break;
    case SDL_DROPFILE:
        if (e.drop.file) input_.fileDropped(e.drop.file);
        SDL_free(e.drop.file);
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) input_.backKey();
        historyKey(input_, e.key);
        break;
    case SDL_RENDER_TARGETS_RESET: renderer_->lost(true); break;
    case SDL_RENDER_DEVICE_RESET: renderer_->lost(false); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.releaseAll();
        break;
    default: break;
    }
}

bool DesktopApp::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !quit_;
}

void DesktopApp::syncScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    View& view = engine_->view();
    if (w > 0 && h > 0 && (w != view.screenWidth() || h != view.screenHeight())) view.setScreenSize(w, h);
}

void DesktopApp::draw() {
    buildDrawList(*engine_, renderer_->metrics(), list_);
    renderer_->draw(list_);
}

void DesktopApp::draw(const DrawList& list) { renderer_->draw(list); }

void DesktopApp::present() { SDL_RenderPresent(sdl_); }

void DesktopApp::openAudio() { audio_->open(); }

std::vector<std::uint8_t> DesktopApp::readPixels(int& width, int& height) {
    SDL_GetRendererOutputSize(sdl_, &width, &height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) pixels.clear();
    return pixels;
}

bool DesktopApp::saveShot(const std::string& path) {
    draw();
    int w = 0, h = 0;
    std::vector<std::uint8_t> top = readPixels(w, h);
    if (top.empty()) return false;
    std::vector<std::uint8_t> png = encodePng(w, h, 4, bottomRowFirst(top, w, h));
    bool ok = !png.empty() && Files::writeAllBytes(path, png);
    if (!ok) logLine("shot: cannot write " + path);
    if (window_) present();
    return ok;
}

void DesktopApp::serveCaptures(bool drawFirst) {
    if (!capture_.waiting()) return;
    if (drawFirst) draw();
    int w = 0, h = 0;
    const std::vector<std::uint8_t> top = readPixels(w, h);
    capture_.serve(top, w, h);
}

void DesktopApp::pace(std::uint64_t frameStart) {
    // Vsync normally holds the loop to the display; where it does not (a virtual display),
    // sleep out the rest of the frame instead of spinning.
    SDL_DisplayMode mode;
    int hz = window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double frame = 1.0 / hz;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / SDL_GetPerformanceFrequency();
    if (spent < frame - 0.002) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
}

// Over the picture a notch zooms a share of the view; over a list it scrolls as it is.
InputSnapshot DesktopApp::withDesktopWheel(InputSnapshot input) const {
    if (input.wheel == 0) return input;
    const Vec2 yUp{input.pointer.x, engine_->view().screenHeight() - input.pointer.y};
    if (!engine_->uiElementAt(yUp)) input.wheel *= std::max(1.0f, engine_->view().orthographicSize * kNotchShareOfView);
    return input;
}

bool DesktopApp::frame() {
    if (!pollEvents() || engine_->quitRequested()) return false;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // A stall (a dragged window, a breakpoint, a hidden tab) must not jump the game by seconds.
    float dt = lastFrame_ == 0 ? 0.0f : std::min(0.1f, static_cast<float>(now - lastFrame_) / SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    syncScreenSize();
    engine_->step(dt, withDesktopWheel(input_.next()));
    if (engine_->quitRequested()) return false;
    draw();
    present();
    if (!audioOpened_) openAudio(), audioOpened_ = true;
    return true;
}

void DesktopApp::run() {
    lastFrame_ = SDL_GetPerformanceCounter();
    for (;;) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        if (!frame()) break;
        pace(start);
    }
    engine_->shutdown();
}

} // namespace tessera
