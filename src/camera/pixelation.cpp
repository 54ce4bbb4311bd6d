#include "camera/pixelation.h"

#include "platform/camera.h"

#include <algorithm>
#include <cmath>

namespace tessera {

int pictureSizeFor(int minSize, int maxSize, float sliderValue) {
    const float v = std::clamp(sliderValue, 0.0f, 1.0f);
    const float size = static_cast<float>(minSize) + static_cast<float>(maxSize - minSize) * v;
    return static_cast<int>(size);
}

int quarterTurn(int angle) {
    // Nearest integer with halves to even, as the rounding of the angle / 90 asks.
    return static_cast<int>(std::nearbyint(static_cast<float>(angle) / 90.0f)) * 90;
}

SourcePixel sourceOf(int quarter, int side, int x, int y) {
    switch (quarter) {
    case 90: return {side - 1 - y, x};
    case 180: return {side - 1 - x, side - 1 - y};
    case 270: return {y, side - 1 - x};
    default: return {x, y};
    }
}

// One block read of the square; a turned video is then rearranged in memory, which gives
// the same pixels as reading them one by one, for a fraction of the calls.
void readCameraSquare(const CameraStream& stream, int side, std::vector<std::uint8_t>& square) {
    const int quarter = quarterTurn(stream.videoRotationAngle());
    const bool upright = quarter != 90 && quarter != 180 && quarter != 270;
    if (upright) {
        stream.getPixels(0, 0, side, side, square);
        return;
    }
    std::vector<std::uint8_t> block;
    stream.getPixels(0, 0, side, side, block);
    square.resize(block.size());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const SourcePixel s = sourceOf(quarter, side, x, y);
            const std::uint8_t* from = block.data() + (static_cast<std::size_t>(s.y) * side + s.x) * 3;
            std::uint8_t* to = square.data() + (static_cast<std::size_t>(y) * side + x) * 3;
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
        }
}

int sampleIndex(int side, int pictureSize, int x, int y) {
    const float step = static_cast<float>(side) / static_cast<float>(pictureSize);
    const float half = step * 0.5f;
    const float sx = half + step * static_cast<float>(x);
    const float sy = half + step * static_cast<float>(y);
    const int fx = static_cast<int>(std::floor(sx)), fy = static_cast<int>(std::floor(sy));
    return fx + fy * side;
}

float greyValue(Colour c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

} // namespace tessera
