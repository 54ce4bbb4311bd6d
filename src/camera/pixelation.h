#pragma once
// The arithmetic of turning a camera frame into a square pixel picture: the picture size
// from the slider, the square taken from a frame (turned upright), the one frame pixel each
// picture pixel shows (the centre of its block, no averaging) and the grey of a colour.
#include "base/colour.h"

#include <cstdint>
#include <vector>

namespace tessera {

class CameraStream;

// min + (max - min) * v in single precision, v clamped to 0..1, truncated toward zero.
int pictureSizeFor(int minSize, int maxSize, float sliderValue);

// The rotation angle to the nearest quarter turn (halves to even).
int quarterTurn(int angle);

// Which pixel of the frame's bottom-left S x S block square pixel (x, y) shows, for a
// video turned by `quarter` degrees (0, 90, 180 or 270; other values read upright).
struct SourcePixel {
    int x, y;
};
SourcePixel sourceOf(int quarter, int side, int x, int y);

// The S x S square of the stream's current frame, turned upright: RGB bytes, entry
// x + y * S for column x and row y.
void readCameraSquare(const CameraStream& stream, int side, std::vector<std::uint8_t>& square);

// The index into the S x S square of the sample for picture pixel (x, y) of a P x P picture.
int sampleIndex(int side, int pictureSize, int x, int y);

float greyValue(Colour c);

} // namespace tessera
