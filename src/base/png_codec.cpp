#include "base/png_codec.h"

#include "base/log.h"

#include <png.h>

#include <cstring>
#include <string>

namespace tessera {

std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, int wantChannels) {
    if (bytes.empty()) {
        logLine("png: empty file");
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        logLine(std::string("png: not an image: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide) {
        logLine("png: image size out of range: " + std::to_string(image.width) + "x" + std::to_string(image.height));
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = wantChannels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.channels = wantChannels == 3 ? 3 : 4;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // A negative stride makes libpng fill the buffer from its last row up: bottom row first.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), -stride, nullptr)) {
        logLine(std::string("png: broken image data: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::vector<std::uint8_t> encodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() < static_cast<std::size_t>(width) * height * channels) {
        logLine("png: refusing to encode an image of bad shape");
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), -stride, nullptr)) {
        logLine(std::string("png: cannot encode: ") + image.message);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), -stride, nullptr)) {
        logLine(std::string("png: cannot encode: ") + image.message);
        return {};
    }
    out.resize(size);
    return out;
}

} // namespace tessera
