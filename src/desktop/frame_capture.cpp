/*
 * Requests queue up until serve() is given a drawn frame, which is flipped, copied into one
 * texture and handed to all of them as the same TextureRef. With no request waiting, serve()
 * returns before any copying.
 */
#include "desktop/frame_capture.h"

#include <cstring>
#include <utility>

namespace tessera {

// The input must hold height rows of width * 4 bytes. With height 3, row 0 lands in row 2 and row
// 1 stays in place.
std::vector<std::uint8_t> bottomRowFirst(const std::vector<std::uint8_t>& topRowFirst, int width, int height) {
    std::vector<std::uint8_t> flipped(topRowFirst.size());
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + (height - 1 - y) * pitch, topRowFirst.data() + y * pitch, pitch);
    return flipped;
}

void FrameCapture::serve(const std::vector<std::uint8_t>& topRowFirst, int width, int height) {
    if (waiting_.empty()) return;
    TextureRef frame;
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    if (width > 0 && height > 0 && topRowFirst.size() == pitch * static_cast<std::size_t>(height)) {
        frame = makeTexture(width, height);
        const auto flipped = bottomRowFirst(topRowFirst, width, height);
        std::memcpy(frame->mutableBytes().data(), flipped.data(), flipped.size());
        frame->apply();
    }
    // The queue is emptied before the first callback runs, so a callback may ask for another
    // capture, which then waits for the next serve().
    for (auto& done : std::exchange(waiting_, {})) done(frame);
}

} // namespace tessera
