#pragma once
// Photos brought from outside the game: a file dropped on the window (on any screen), the
// capture screen's file chooser, the command line. A file that is no usable photo gets a
// toast and changes nothing; a photo opens the camera gallery on its preview. Lives on the
// run's persistent music player, so a drop is heard on every screen.
#include "engine/game_object.h"
#include "platform/camera.h"

#include <functional>
#include <memory>
#include <string>

namespace tessera {

class Toast;

class PhotoInbox : public Behaviour {
  public:
    static constexpr const char* kUnreadable = "Could not read that photo";
    static constexpr float kToastSeconds = 2.5f;
    static inline PhotoInbox* current = nullptr;

    Toast* toast = nullptr; // the run's own toast, drawn over every screen
    // Asked before the inbox leaves the screen for the gallery: the colouring screen keeps
    // its work first, and stays when it cannot.
    std::function<bool(Engine&)> beforeLeaving;

    void awake() override;
    void onDestroy() override;
    void update(float dt) override; // the files dropped in this frame

    // True when the photo was read and is on its way to (or in) the capture screen.
    bool receive(const std::string& path);
    // The photo waiting for the capture screen, if any (the gallery takes it when it opens).
    std::unique_ptr<CameraStream> takePending() { return std::move(pending_); }
    bool hasPending() const { return pending_ != nullptr; }

  private:
    std::unique_ptr<CameraStream> pending_;
};

} // namespace tessera
