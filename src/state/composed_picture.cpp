/*
 * Merges two layers of a picture texel by texel, and rewrites a thumbnail file that lags behind
 * its progress file. mendThumbnail first asks thumbnailIsBehind, which looks only at existence and
 * write times, so the PNG is decoded only when there is work to do. The decoded progress then goes
 * through composeLayers and out as a new PNG.
 */
#include "state/composed_picture.h"

#include "base/log.h"
#include "engine/files.h"

#include <cmath>
#include <filesystem>

namespace tessera {

namespace {

// A texel written with alpha 0.5 is stored as this byte: it, and anything fainter, is
// no colour of the player's.
constexpr long kHalfAlphaByte = 128;

// Rounds as a byte would be stored: 0.5 * 255 = 127.5 becomes 128 and fails the test, while 129
// passes.
bool isPlayersColour(Colour texel) { return std::lround(texel.a * 255.0f) > kHalfAlphaByte; }

} // namespace

// Both layers are read at the same coordinates without a size check here; mendThumbnail compares
// the sizes before it calls.
TextureRef composeLayers(const Texture& colour, const Texture& grey) {
    const int w = colour.width();
    const int h = colour.height();
    TextureRef composed = makeTexture(w, h, TextureFormat::RGBA32);
    composed->filterMode = FilterMode::Point;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Colour texel = colour.getPixel(x, y);
            composed->setPixel(x, y, isPlayersColour(texel) ? texel : grey.getPixel(x, y));
        }
    composed->apply();
    return composed;
}

bool thumbnailIsBehind(const std::string& progressPath, const std::string& thumbnailPath) {
    if (!Files::exists(progressPath)) return false;
    if (!Files::exists(thumbnailPath)) return true;
    std::error_code progressError, thumbnailError;
    const auto progress = std::filesystem::last_write_time(progressPath, progressError);
    const auto thumbnail = std::filesystem::last_write_time(thumbnailPath, thumbnailError);
    // Equal times, or a time that cannot be read, count as not behind, so the thumbnail stays.
    return !progressError && !thumbnailError && progress > thumbnail;
}

bool mendThumbnail(const std::string& progressPath, const std::string& thumbnailPath, const Texture& grey) {
    if (!thumbnailIsBehind(progressPath, thumbnailPath)) return false;
    Texture progress(1, 1, TextureFormat::RGBA32);
    if (!progress.loadImage(Files::readAllBytes(progressPath)) || progress.width() != grey.width() ||
        progress.height() != grey.height())
        return false;
    if (!Files::writeAllBytes(thumbnailPath, composeLayers(progress, grey)->encodeToPNG())) return false;
    logLine("composed the thumbnail " + thumbnailPath + " again from its newer progress");
    return true;
}

} // namespace tessera
