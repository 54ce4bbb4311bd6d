#pragma once
// Screen captures the game asks for, served once a frame has been drawn.
#include "platform/screen_capture.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tessera {

// The renderer reads rows top first; textures and the PNG codec want the bottom row first.
std::vector<std::uint8_t> bottomRowFirst(const std::vector<std::uint8_t>& topRowFirst, int width, int height);

class FrameCapture final : public ScreenCapture {
public:
    void captureFrame(std::function<void(TextureRef)> done) override { waiting_.push_back(std::move(done)); }
    bool waiting() const { return !waiting_.empty(); }
    // Hands the drawn frame (RGBA, top row first as the renderer reads it) to every request;
    // an empty frame answers nullptr.
    void serve(const std::vector<std::uint8_t>& topRowFirst, int width, int height);

private:
    std::vector<std::function<void(TextureRef)>> waiting_;
};

} // namespace tessera
