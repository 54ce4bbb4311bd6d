#pragma once
// Photos from outside the game, as bytes: PNG, JPEG or WebP (SDL2_image), the size read
// from the header before anything is decoded, so a photo over the cap costs nothing, and a
// JPEG's EXIF orientation (libexif) as the frame's rotation, so a phone photo taken upright
// stays upright. Transparent pixels are shown over white, as a photo on paper.
#include "platform/camera.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tessera {

inline constexpr std::int64_t kMaxPhotoPixels = 64'000'000;
// Even an uncompressed photo of 64 megapixels stays below this; larger files are not read.
inline constexpr std::uintmax_t kMaxPhotoFileBytes = 400u << 20;

enum class PhotoKind { Png, Jpeg, WebP };

struct PhotoHeader {
    PhotoKind kind;
    int width = 0;
    int height = 0;
};

// The kind and size a photo's header claims; nothing for any other file.
std::optional<PhotoHeader> readPhotoHeader(std::span<const std::uint8_t> bytes);

// Degrees clockwise that turn the stored picture upright (0, 90, 180 or 270).
int exifRotation(std::span<const std::uint8_t> jpeg);

// The photo as one frame; nothing (and a log line) for a file that is no photo, is
// corrupt, or has more than kMaxPhotoPixels.
std::optional<CameraFrame> decodePhoto(std::span<const std::uint8_t> bytes);
std::optional<CameraFrame> readPhotoFile(const std::string& path);

} // namespace tessera
