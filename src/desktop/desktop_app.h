#pragma once
// The game on this machine: an SDL window (or, headless, a software-rendered surface),
// the renderer, sound, the input of the window and the engine, and the frame loop.
#include "desktop/desktop_clipboard.h"
#include "desktop/desktop_services.h"
#include "desktop/frame_capture.h"
#include "desktop/input_collector.h"
#include "desktop/local_clock.h"
#include "desktop/pictures_folder.h"
#include "desktop/renderer.h"
#include "desktop/sdl_audio.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "platform/clock_double.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

struct DesktopConfig {
    std::string dataDir;
    std::string assetsDir;
    int width = 0, height = 0;   // window size; 0: phone-shaped, fitted to the display
    bool headless = false;       // no window: frames are drawn only for pictures
    std::string picturesDir;     // empty: the player's Pictures folder
    std::string appIdentifier;   // empty: the default of AppInfo
    // A photo shown as the only camera; headless runs without one have no camera at all.
    std::string cameraFile;
    std::optional<int> cameraRotation; // degrees clockwise, in place of the photo's own
    // What the host program brings: the HTTP client and the share sheet (the desktop has
    // none: the game draws its own), and in a browser the page's gallery saver and
    // clipboard, which take the place of the desktop's. The rest are the app's own.
    Services services;
};

class DesktopApp {
public:
    // nullptr and a message for the player when the device cannot start (no display...).
    static std::unique_ptr<DesktopApp> create(const DesktopConfig& config, std::string& error);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    Engine& engine() { return *engine_; }
    InputCollector& input() { return input_; }
    const Renderer& renderer() const { return *renderer_; }
    // The clock of a headless run, which its script sets and its frames move.
    ScriptedClock& scriptClock() { return scriptClock_; }

    // Plays until the window is closed or the game quits, then shuts the engine down.
    void run();
    // One frame of play: events, the engine's step, drawing. False once the game should
    // end (the caller then shuts the engine down). For loops driven from outside, such as
    // a browser's animation frames.
    bool frame();

    // The parts of one frame, for callers that step the engine themselves.
    bool pollEvents();            // false once the player closed the window
    void syncScreenSize();        // the engine's screen follows the window
    void draw();                  // the game as it stands, into the back buffer
    void draw(const DrawList& list);
    void present();
    void openAudio();             // after the first frame: start-up shows a window first
    // The back buffer after draw(): RGBA bytes, top row first.
    std::vector<std::uint8_t> readPixels(int& width, int& height);
    // Draws the current frame and writes it as a PNG; false when it could not be written.
    bool saveShot(const std::string& path);
    // Answers the game's screen captures with the frame as drawn; draws it first when
    // `draw` (the scripted mode, which draws no frame of its own).
    void serveCaptures(bool draw);
    const PicturesGallerySaver& gallery() const { return *gallery_; }

private:
    InputSnapshot withDesktopWheel(InputSnapshot input) const;
    DesktopApp() = default;
    bool start(const DesktopConfig& config, std::string& error);
    void chooseCameras(const DesktopConfig& config);
    void pace(std::uint64_t frameStart);
    Vec2 windowToPixels(float x, float y) const;
    void handle(const SDL_Event& e);

    std::unique_ptr<SdlAudio> audio_;
    DesktopSystem system_;
    LogAnalytics analytics_;
    std::unique_ptr<Cameras> cameras_;
    std::unique_ptr<FileChooser> chooser_;
    LocalClock localClock_;
    ScriptedClock scriptClock_;
    DesktopPermissions permissions_;
    DesktopReview review_;
    LinkHandlerPackages packages_;
    FrameCapture capture_;
    std::unique_ptr<PicturesGallerySaver> gallery_;
    std::unique_ptr<DesktopClipboard> clipboard_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Engine> engine_;
    InputCollector input_;
    DrawList list_;
    bool quit_ = false;
    std::uint64_t lastFrame_ = 0;   // performance counter at the previous frame; 0 before the first
    bool audioOpened_ = false;
};

} // namespace tessera
