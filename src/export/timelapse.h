#pragma once
// The colouring of a picture replayed as an animated GIF: the grey picture first, then the
// cells in the order the player coloured them, each cell a square block, the finished
// picture held at the end. However many cells there are, the whole loop lasts 6 seconds.
#include "export/picture_record.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

struct TimelapsePlan {
    int block = 1;           // pixels a cell takes on each side
    int drawingFrames = 0;   // frames after the grey one; the last is the finished picture
    int cellsPerFrame = 0;
    // Delays in hundredths of a second, one per frame, the grey frame first.
    std::vector<int> delays;
};

inline constexpr int kTimelapseMinSide = 480;
inline constexpr int kTimelapseGreyCs = 50;
inline constexpr int kTimelapseDrawingCs = 350;
inline constexpr int kTimelapseHoldCs = 200;

TimelapsePlan planTimelapse(int width, int height, int cells);

// The GIF's bytes; empty when it could not be encoded. `progress` (0..1) moves as frames
// are encoded, so another thread can show it.
std::vector<std::uint8_t> encodeTimelapse(const PictureRecord& picture, std::atomic<float>* progress = nullptr);

} // namespace tessera
