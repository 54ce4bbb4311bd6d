#pragma once
// Reading back what the screen shows.
#include "base/texture.h"

#include <functional>

namespace tessera {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Once the current frame has been drawn, `done` gets its pixels (bottom row first, the
    // screen's size), or nullptr when the screen could not be read. Runs on the main thread.
    virtual void captureFrame(std::function<void(TextureRef)> done) = 0;
};

} // namespace tessera
