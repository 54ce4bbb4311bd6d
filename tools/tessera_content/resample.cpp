/*
 * Resizes a picture so that its longer side has the requested length, then pads it where a side is
 * still below kMinSide. resample works out the size and leaves the pixels to areaAverage, which
 * weighs source pixels by the area they share with a target pixel and by their alpha. Padding
 * comes last, so the border is never averaged into the picture.
 */
#include "picture_maker.h"

#include <algorithm>
#include <cmath>

namespace tessera::content {

namespace {

RgbaImage padTo(const RgbaImage& image, int width, int height) {
    if (image.width == width && image.height == height) return image;
    RgbaImage out(width, height);
    // Neither side of image may exceed the target. An odd spare column goes to the right: 7 wide
    // into 10 gives left = 1 and leaves 2.
    const int left = (width - image.width) / 2, top = (height - image.height) / 2;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.at(left + x, top + y) = image.at(x, y);
    return out;
}

} // namespace

RgbaImage areaAverage(const RgbaImage& source, int width, int height) {
    RgbaImage out(width, height);
    const double sx = static_cast<double>(source.width) / width;
    const double sy = static_cast<double>(source.height) / height;
    for (int ty = 0; ty < height; ++ty) {
        const double y0 = ty * sy, y1 = (ty + 1) * sy;
        for (int tx = 0; tx < width; ++tx) {
            const double x0 = tx * sx, x1 = (tx + 1) * sx;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            // From 5 rows to 2, sy is 2.5, so target row 0 takes rows 0 and 1 whole and half of
            // row 2.
            for (int y = static_cast<int>(y0); y < std::min<double>(std::ceil(y1), source.height); ++y) {
                const double wy = std::min(y1, y + 1.0) - std::max(y0, static_cast<double>(y));
                for (int x = static_cast<int>(x0); x < std::min<double>(std::ceil(x1), source.width); ++x) {
                    const double w = wy * (std::min(x1, x + 1.0) - std::max(x0, static_cast<double>(x)));
                    const Rgba& p = source.at(x, y);
                    // Weighting by alpha keeps the unseen colour of transparent pixels out of the
                    // mean; the division by a below undoes it.
                    r += p.r * p.a * w;
                    g += p.g * p.a * w;
                    b += p.b * p.a * w;
                    a += p.a * w;
                    area += w;
                }
            }
            Rgba& o = out.at(tx, ty);
            if (a > 0) o = {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a),
                            static_cast<float>(a / area)};
        }
    }
    return out;
}

RgbaImage resample(const RgbaImage& source, int longSide) {
    longSide = std::clamp(longSide, kMinSide, kMaxSide);
    const int sourceLong = std::max(source.width, source.height);
    RgbaImage scaled = source;
    if (sourceLong != longSide) {
        const double scale = static_cast<double>(longSide) / sourceLong;
        // A very thin picture would otherwise vanish: 1 pixel at scale 0.1 rounds to 0.
        const int w = std::max(1, static_cast<int>(std::lround(source.width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(source.height * scale)));
        scaled = areaAverage(source, w, h);
    }
    return padTo(scaled, std::max(scaled.width, kMinSide), std::max(scaled.height, kMinSide));
}

} // namespace tessera::content
