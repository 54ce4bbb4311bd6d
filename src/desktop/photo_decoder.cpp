/*
 * Turns the bytes of a PNG, JPEG or WebP picture into an RGB frame whose rows run from the bottom
 * up. readPhotoFile checks a file's size and passes its bytes to decodePhoto, which parses the
 * header itself, refuses a size over the cap, lets the SDL_image loader for that kind decode,
 * converts the result to RGBA and flattens it onto white. A JPEG's orientation travels with the
 * frame as a rotation in degrees; the pixels are not turned. SDL_image and libexif are reached
 * through function tables: without the first no photo decodes, without the second a JPEG keeps
 * rotation 0.
 */
#include "desktop/photo_decoder.h"

#include "base/loaded_library.h"
#include "base/log.h"
#include "engine/files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <libexif/exif-data.h>

#include <filesystem>
#include <memory>

namespace tessera {

namespace {

// SDL2_image (with the image libraries behind it) and libexif are opened with the first photo.
#define TESSERA_IMAGE_FUNCTIONS(X) X(IMG_LoadPNG_RW) X(IMG_LoadJPG_RW) X(IMG_LoadWEBP_RW)
// The same function list expands to the members here and to the bindings in imageLibrary, so both
// stay in step when a function is added to the list.
struct ImageLibrary {
    TESSERA_IMAGE_FUNCTIONS(TESSERA_LIBRARY_MEMBER)
};
const ImageLibrary* imageLibrary() {
    return loadLibrary<ImageLibrary>("libSDL2_image-2.0.so.0", [](LoadedLibrary& lib, ImageLibrary& table) {
        // The expansion follows `true` directly, so whatever the bind macro yields has to continue
        // that expression.
        return true TESSERA_IMAGE_FUNCTIONS(TESSERA_LIBRARY_BIND);
    });
}

#define TESSERA_EXIF_FUNCTIONS(X)                                                                                     \
    X(exif_data_new_from_data) X(exif_content_get_entry) X(exif_get_short) X(exif_data_get_byte_order)               \
    X(exif_data_unref)
struct ExifLibrary {
    TESSERA_EXIF_FUNCTIONS(TESSERA_LIBRARY_MEMBER)
};
// A null table is an accepted answer: exifRotation then reports 0 and the photo is still shown.
const ExifLibrary* exifLibrary() {
    return loadLibrary<ExifLibrary>("libexif.so.12", [](LoadedLibrary& lib, ExifLibrary& table) {
        return true TESSERA_EXIF_FUNCTIONS(TESSERA_LIBRARY_BIND);
    });
}

// Reads n bytes (at most 4) from `at`, most significant first: 01 02 gives 0x0102, or 258. There
// is no bounds check here, so the caller must already know that at + n lies within b.
std::uint32_t bigEndian(std::span<const std::uint8_t> b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | b[at + i];
    return v;
}

// Walks from the last byte to the first, so the bytes 01 02 give 0x0201, or 513. The caller checks
// the bounds, as for bigEndian.
std::uint32_t littleEndian(std::span<const std::uint8_t> b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

// The text ends at its zero byte, so it cannot itself contain one. Running past the end of b
// counts as a mismatch, not as a read out of range.
bool startsWith(std::span<const std::uint8_t> b, std::size_t at, const char* text) {
    for (std::size_t i = 0; text[i]; ++i)
        if (at + i >= b.size() || b[at + i] != static_cast<std::uint8_t>(text[i])) return false;
    return true;
}

std::optional<PhotoHeader> pngHeader(std::span<const std::uint8_t> b) {
    // 24 bytes cover the 8-byte signature, the first chunk's length and type, and the width and
    // height at 16 and 20.
    if (b.size() < 24 || !startsWith(b, 0, "\x89PNG\r\n\x1a\n") || !startsWith(b, 12, "IHDR")) return std::nullopt;
    // Clearing the top bit keeps the cast to int from giving a negative size. A zero still passes
    // here and is turned away in decodePhoto.
    return PhotoHeader{PhotoKind::Png, static_cast<int>(bigEndian(b, 16, 4) & 0x7fffffff),
                       static_cast<int>(bigEndian(b, 20, 4) & 0x7fffffff)};
}

// The first frame header (SOF0..SOF15 but DHT, JPG and DAC) names the size.
std::optional<PhotoHeader> jpegHeader(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    // Four bytes are a segment's marker and its length field, the least needed to judge it and
    // step on.
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        // Moving by one byte makes the second FF the possible start of the marker, so a run of
        // fill bytes of any length is passed.
        if (marker == 0xFF) { ++at; continue; } // fill byte
        const std::size_t length = bigEndian(b, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // A frame segment holds the marker (2 bytes), length (2), sample precision (1), height
            // (2) and then width (2). Height comes first, which is why the width is read from at +
            // 7 and the height from at + 5.
            if (at + 9 > b.size()) return std::nullopt;
            return PhotoHeader{PhotoKind::Jpeg, static_cast<int>(bigEndian(b, at + 7, 2)),
                               static_cast<int>(bigEndian(b, at + 5, 2))};
        }
        // The end of the image or the start of the scan data ends the search, and a length below 2
        // could not even cover its own two bytes.
        if (marker == 0xD9 || marker == 0xDA || length < 2) return std::nullopt; // no frame header before the data
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PhotoHeader> webpHeader(std::span<const std::uint8_t> b) {
    // 30 bytes cover the furthest read of the three layouts below, so none of them checks bounds
    // again.
    if (b.size() < 30 || !startsWith(b, 0, "RIFF") || !startsWith(b, 8, "WEBP")) return std::nullopt;
    // Lossy: the three start code bytes precede two 16-bit fields. The low 14 bits of each are the
    // size and the upper two a scaling hint, which the mask drops.
    if (startsWith(b, 12, "VP8 ") && b[23] == 0x9d && b[24] == 0x01 && b[25] == 0x2a)
        return PhotoHeader{PhotoKind::WebP, static_cast<int>(littleEndian(b, 26, 2) & 0x3fff),
                           static_cast<int>(littleEndian(b, 28, 2) & 0x3fff)};
    // Lossless: width and height are stored less one, in 14 bits each from the lowest bit up. 800
    // x 600 is held as 599 << 14 | 799.
    if (startsWith(b, 12, "VP8L") && b[20] == 0x2f) {
        const std::uint32_t bits = littleEndian(b, 21, 4);
        return PhotoHeader{PhotoKind::WebP, static_cast<int>((bits & 0x3fff) + 1), static_cast<int>(((bits >> 14) & 0x3fff) + 1)};
    }
    // Extended: the canvas size, again less one, in 24 bits per side.
    if (startsWith(b, 12, "VP8X"))
        return PhotoHeader{PhotoKind::WebP, static_cast<int>(littleEndian(b, 24, 3) + 1),
                           static_cast<int>(littleEndian(b, 27, 3) + 1)};
    return std::nullopt;
}

// The decoder of the kind the header named, and no other: SDL_image's own choice tries every
// format it knows first, so bytes that only look like a WebP could reach its SVG parser.
SDL_Surface* loadAs(PhotoKind kind, SDL_RWops* rw) {
    const ImageLibrary* image = imageLibrary();
    // Without the library this ends like a failed decode, so decodePhoto needs no separate case
    // for it.
    if (!image) return nullptr;
    switch (kind) {
    case PhotoKind::Png: return image->IMG_LoadPNG_RW(rw);
    case PhotoKind::Jpeg: return image->IMG_LoadJPG_RW(rw);
    case PhotoKind::WebP: return image->IMG_LoadWEBP_RW(rw);
    }
    return nullptr;
}

// The orientation entry, wherever the photo keeps it.
ExifEntry* orientationEntry(const ExifLibrary& exif, ExifData& data) {
    // The directories are searched in index order and the first entry found wins; a null directory
    // is skipped.
    for (ExifContent* ifd : data.ifd)
        if (ExifEntry* entry = ifd ? exif.exif_content_get_entry(ifd, EXIF_TAG_ORIENTATION) : nullptr) return entry;
    return nullptr;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// RGBA over white, bottom row first.
CameraFrame toFrame(SDL_Surface& rgba, int rotation) {
    CameraFrame frame{rgba.w, rgba.h, rotation, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba.w) * rgba.h * 3)};
    for (int y = 0; y < rgba.h; ++y) {
        // Source rows are found by pitch, as SDL may pad them beyond w * 4 bytes. The output rows
        // are packed without padding, and row y lands in row h - 1 - y.
        const auto* row = static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::size_t>(y) * rgba.pitch;
        std::uint8_t* out = frame.rgb.data() + static_cast<std::size_t>(rgba.h - 1 - y) * rgba.w * 3;
        for (int x = 0; x < rgba.w; ++x) {
            const std::uint8_t* p = row + x * 4;
            const int a = p[3];
            // Blends over white, with 127 added to round to nearest. Value 100 at alpha 128 gives
            // (12800 + 32385 + 127) / 255 = 177; alpha 255 keeps the value and alpha 0 gives 255.
            for (int c = 0; c < 3; ++c) out[x * 3 + c] = static_cast<std::uint8_t>((p[c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    return frame;
}

} // namespace

std::optional<PhotoHeader> readPhotoHeader(std::span<const std::uint8_t> bytes) {
    // Each parser insists on its own signature, so at most one can match and their order does not
    // change the answer.
    if (auto h = pngHeader(bytes)) return h;
    if (auto h = jpegHeader(bytes)) return h;
    return webpHeader(bytes);
}

int exifRotation(std::span<const std::uint8_t> jpeg) {
    const ExifLibrary* exif = exifLibrary();
    if (jpeg.empty() || !exif) return 0;
    ExifData* data = exif->exif_data_new_from_data(jpeg.data(), static_cast<unsigned int>(jpeg.size()));
    if (!data) return 0;
    int rotation = 0;
    // Format and size are checked first, because the getter reads two bytes from the entry's data.
    // An entry of another type leaves the rotation at 0.
    if (ExifEntry* entry = orientationEntry(*exif, *data);
        entry && entry->format == EXIF_FORMAT_SHORT && entry->size >= 2) {
        // 3: upside down; 6: the top is on the right (turn clockwise); 8: on the left.
        switch (exif->exif_get_short(entry->data, exif->exif_data_get_byte_order(data))) {
        case 3: rotation = 180; break;
        case 6: rotation = 90; break;
        case 8: rotation = 270; break;
        // The upright value 1 and the mirrored ones (2, 4, 5, 7) end here: mirroring is not
        // undone.
        default: break;
        }
    }
    // The entry belongs to data, so this release has to come after the last use of the entry.
    exif->exif_data_unref(data);
    return rotation;
}

std::optional<CameraFrame> decodePhoto(std::span<const std::uint8_t> bytes) {
    const std::optional<PhotoHeader> header = readPhotoHeader(bytes);
    if (!header) {
        logLine("photo: not a PNG, JPEG or WebP image");
        return std::nullopt;
    }
    // Widened before multiplying, since two sides of up to 31 bits would overflow an int.
    const std::int64_t pixels = static_cast<std::int64_t>(header->width) * header->height;
    if (header->width <= 0 || header->height <= 0 || pixels > kMaxPhotoPixels) {
        logLine("photo: " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                " is no size the game takes (at most 64 megapixels)");
        return std::nullopt;
    }
    // The stream reads the caller's bytes in place, so they must stay alive until the decoding is
    // done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // These SDL_image loaders leave the stream open, so it is closed by hand right after, whether
    // or not the decoding worked.
    SurfacePtr loaded(rw ? loadAs(header->kind, rw) : nullptr, SDL_FreeSurface);
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        logLine(std::string("photo: cannot decode: ") + IMG_GetError());
        return std::nullopt;
    }
    // The decoder's own size is the truth; the header only let a huge one be turned away early.
    if (static_cast<std::int64_t>(loaded->w) * loaded->h > kMaxPhotoPixels) return std::nullopt;
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the order toFrame
    // indexes.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    return toFrame(*rgba, header->kind == PhotoKind::Jpeg ? exifRotation(bytes) : 0);
}

std::optional<CameraFrame> readPhotoFile(const std::string& path) {
    std::error_code error;
    // With an error code, a missing or unreadable path is logged below instead of throwing.
    const auto size = std::filesystem::file_size(path, error);
    if (error || !Files::exists(path)) {
        logLine("photo: no file " + path);
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is never loaded into memory.
    if (size > kMaxPhotoFileBytes) {
        logLine("photo: " + path + " is too large a file to be a photo");
        return std::nullopt;
    }
    return decodePhoto(Files::readAllBytes(path));
}

} // namespace tessera
