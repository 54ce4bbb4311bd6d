/*
 * Decodes PNG bytes to 8-bit RGB or RGBA pixels and encodes such pixels back. decodePng makes a
 * libspng context that allocates through the counted functions, sets its limits, reads the header,
 * sizes the output, decodes and then flips the rows. The first step that fails logs a line and
 * ends the decode, and the context is freed on every path. encodePng needs no flipping pass, as
 * the stride alone reverses the rows.
 */
#include "base/png_codec.h"

#include "base/log.h"

#include <png.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace tessera {

// --- reading, through libspng with its limits set before the first byte is decoded

namespace {

// Every block libspng asks for carries its size in front, so the decoder's memory can be
// counted and capped: a file that claims a huge chunk fails instead of allocating it.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

// Counts the bytes asked for, without the size headers. inUse falls as blocks are freed, while
// peak only rises during a decode.
struct DecoderMemory {
    std::size_t inUse = 0;
    std::size_t peak = 0;
};
// One count per thread, so a block must be freed on the thread that allocated it. decodePng keeps
// to this by creating and freeing its context within one call.
thread_local DecoderMemory decoderMemory;

void* countedMalloc(std::size_t size) {
    // Testing size alone first keeps the sum from wrapping: a size near the top of size_t could
    // otherwise add up to a small number and pass.
    if (size > kMaxDecoderBytes || decoderMemory.inUse + size > kMaxDecoderBytes) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    decoderMemory.inUse += size;
    decoderMemory.peak = std::max(decoderMemory.peak, decoderMemory.inUse);
    // The header is as long as the strictest alignment, so the pointer handed out stays aligned
    // for any ordinary type.
    return block + kBlockHeader;
}

void countedFree(void* ptr) {
    if (!ptr) return;
    auto* block = static_cast<unsigned char*>(ptr) - kBlockHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    decoderMemory.inUse -= size;
    std::free(block);
}

void* countedCalloc(std::size_t count, std::size_t size) {
    // Dividing avoids a product that wraps: with a 64-bit size_t, 2^33 items of 2^31 bytes would
    // multiply to 0.
    if (size != 0 && count > kMaxDecoderBytes / size) return nullptr;
    void* ptr = countedMalloc(count * size);
    if (ptr) std::memset(ptr, 0, count * size);
    return ptr;
}

void* countedRealloc(void* ptr, std::size_t size) {
    if (!ptr) return countedMalloc(size);
    std::size_t old = 0;
    std::memcpy(&old, static_cast<unsigned char*>(ptr) - kBlockHeader, sizeof old);
    // Old and new block both count until the copy is done, so growing 6 MiB to 11 MiB needs 17 MiB
    // and fails under the 16 MiB cap. On failure the old block stays valid, as with realloc.
    void* grown = countedMalloc(size);
    if (!grown) return nullptr;
    std::memcpy(grown, ptr, std::min(old, size));
    countedFree(ptr);
    return grown;
}

spng_alloc countedAllocator{countedMalloc, countedRealloc, countedCalloc, countedFree};

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// True means an error, so calls chain with || and the first failure stops the rest.
bool failed(int error, const char* what) {
    if (error == 0) return false;
    logLine(std::string("png: ") + what + ": " + spng_strerror(error));
    return true;
}

// libspng hands rows over top row first; textures keep the bottom row first.
void flipRows(std::vector<std::uint8_t>& pixels, std::size_t rowBytes) {
    // Needs at least one full row, since rows - 1 is unsigned and would wrap at zero. With an odd
    // count the middle row stays in place.
    const std::size_t rows = pixels.size() / rowBytes;
    for (std::size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + top * rowBytes, pixels.begin() + (top + 1) * rowBytes,
                         pixels.begin() + bottom * rowBytes);
}

} // namespace

std::size_t pngDecoderPeakBytes() { return decoderMemory.peak; }

std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, int wantChannels) {
    // Starts from what is still held, not from zero, so peak is never below inUse.
    decoderMemory.peak = decoderMemory.inUse;
    if (bytes.empty()) {
        logLine("png: empty file");
        return std::nullopt;
    }
    std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new2(&countedAllocator, 0));
    if (!ctx) {
        logLine("png: no memory for a decoder");
        return std::nullopt;
    }
    spng_ctx* c = ctx.get();
    if (failed(spng_set_image_limits(c, kMaxImageSide, kMaxImageSide), "cannot set limits") ||
        failed(spng_set_chunk_limits(c, kMaxPngChunkBytes, kMaxPngChunkBytes), "cannot set limits") ||
        failed(spng_set_png_buffer(c, bytes.data(), bytes.size()), "not an image"))
        return std::nullopt;
    spng_ihdr header{};
    if (failed(spng_get_ihdr(c, &header), "not an image")) return std::nullopt;
    const int format = wantChannels == 3 ? SPNG_FMT_RGB8 : SPNG_FMT_RGBA8;
    std::size_t size = 0;
    if (failed(spng_decoded_image_size(c, format, &size), "image size out of range")) return std::nullopt;
    DecodedImage out;
    out.width = static_cast<int>(header.width);
    out.height = static_cast<int>(header.height);
    out.channels = wantChannels == 3 ? 3 : 4;
    out.pixels.resize(size);
    // SPNG_DECODE_TRNS applies the file's tRNS chunk, so transparency stored there reaches the
    // alpha channel.
    if (failed(spng_decode_image(c, out.pixels.data(), size, format, SPNG_DECODE_TRNS), "broken image data"))
        return std::nullopt;
    flipRows(out.pixels, static_cast<std::size_t>(out.width) * out.channels);
    return out;
}

// --- writing, through libpng's simplified API

std::vector<std::uint8_t> encodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels) {
    // The sign tests come before the size product, where a negative side would become a huge
    // unsigned number.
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
    // A negative stride makes libpng take the rows from the last one up: top row first.
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out how many bytes the file takes.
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
