/*
 * Checks PNG writing and reading against libpng itself and against files assembled byte by byte.
 * Good pictures go from a patterned texture through encodeToPNG and back through loadImage.
 * Unusable ones must give an empty result and one log line, and must leave a texture as it was.
 * Sixteen-bit and interlaced files must come out as eight-bit RGBA. PNG files store the top row
 * first while textures and decoded images hold the bottom row first, so several checks convert
 * between the two.
 */
#include "base/png_codec.h"
#include "base/texture.h"
#include "support/scratch.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>
#include <random>

namespace tessera {
namespace {

using testing::LogCapture;

// A texture whose every texel differs, so a flipped or shifted row shows.
TextureRef patterned(int w, int h, TextureFormat format) {
    // Steps of a tenth stay apart as bytes up to 11 texels a side; beyond that the values pass 1
    // and clamp. The alternating alpha is lost in a format without an alpha channel.
    auto t = makeTexture(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, {x / 10.0f, y / 10.0f, 0.5f, (x + y) % 2 ? 1.0f : 0.2f});
    return t;
}

// Reads a PNG as any other program would: top row first.
std::vector<std::uint8_t> readTopDown(const std::vector<std::uint8_t>& png, png_uint_32 format) {
    png_image image;
    // libpng's simplified API needs a zeroed struct with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer from it and from
    // the size read out of the header. The row stride of 0 below means tightly packed rows, top
    // row first.
    image.format = format;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    return pixels;
}

class PngRoundTrip : public ::testing::TestWithParam<TextureFormat> {};

TEST_P(PngRoundTrip, DecodesToTheSameTexelsAndWritesTheTopRowFirst) {
    const TextureFormat format = GetParam();
    auto original = patterned(5, 3, format);
    const auto png = original->encodeToPNG();
    ASSERT_FALSE(png.empty());

    // Starts at 1 by 1, so the size of 5 by 3 can only have come from the file.
    Texture decoded(1, 1, format);
    ASSERT_TRUE(decoded.loadImage(png));
    EXPECT_EQ(decoded.width(), 5);
    EXPECT_EQ(decoded.height(), 3);
    EXPECT_TRUE(std::equal(original->bytes().begin(), original->bytes().end(), decoded.bytes().begin(),
                           decoded.bytes().end()));

    // The first pixel of the file is the top-left one: the texture's last row.
    const int channels = original->channels();
    const auto file = readTopDown(png, channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB);
    // Row 2 starts after two rows of five texels, at byte 40 for RGBA and 30 for RGB. Only its
    // first texel is compared, with the start of the file's pixels.
    const auto lastRow = original->bytes().subspan(static_cast<std::size_t>(2) * 5 * channels, channels);
    EXPECT_TRUE(std::equal(lastRow.begin(), lastRow.end(), file.begin()));
}

INSTANTIATE_TEST_SUITE_P(Formats, PngRoundTrip, ::testing::Values(TextureFormat::RGBA32, TextureFormat::RGB24));

// --- files that are no usable picture

std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
    // Bitwise CRC-32, low bit first. The subtraction gives a mask of all ones when the low bit is
    // set and zero otherwise, so the polynomial is applied without a branch. The result is not yet
    // inverted; putChunk does that last step.
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// PNG stores its integers high byte first: 100000 is 0x000186A0 and goes out as 00 01 86 A0.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Marks the place after the length field, because a chunk's checksum covers its type and data
    // but not its length. The length itself counts the data alone.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

// A well-formed header that claims the given size, with no picture data behind it.
std::vector<std::uint8_t> headerClaiming(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    putBigEndian(ihdr, w);
    putBigEndian(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA
    // Both chunks carry matching checksums, so a damaged chunk cannot be the reason the file is
    // refused.
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> randomBytes() {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(20240611u);
    std::vector<std::uint8_t> bytes(4096);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

std::vector<std::uint8_t> truncatedPng() {
    // The first half is a genuine encoding; the second half, with the closing chunk, is gone.
    auto png = patterned(16, 16, TextureFormat::RGBA32)->encodeToPNG();
    png.resize(png.size() / 2);
    return png;
}

struct BadFile {
    const char* name;
    // A function rather than the bytes, so each file is built inside the test that uses it.
    // Lambdas without captures convert to this type.
    std::vector<std::uint8_t> (*bytes)();
};

class UnusablePng : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnusablePng, ReadsAsAbsentWithOneLogLine) {
    // Built before the log is captured, so anything logged while making the file is not counted.
    // The line count is likewise checked before loadImage runs on the same bytes.
    const auto bytes = GetParam().bytes();
    LogCapture log;
    EXPECT_FALSE(decodePng(bytes).has_value());
    EXPECT_EQ(log.lines.size(), 1u);

    auto texture = patterned(2, 2, TextureFormat::RGBA32);
    // A copy is needed: bytes() is a view of the texture, and comparing that view with itself
    // later would prove nothing.
    const std::vector<std::uint8_t> before(texture->bytes().begin(), texture->bytes().end());
    const auto revision = texture->revision();
    EXPECT_FALSE(texture->loadImage(bytes));
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->revision(), revision);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), texture->bytes().begin(), texture->bytes().end()));
}

// The largest case claims 100000 x 100000 RGBA pixels, which would take 40 billion bytes. The last
// argument turns each name into the test's suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusablePng,
    ::testing::Values(BadFile{"Empty", [] { return std::vector<std::uint8_t>{}; }}, BadFile{"Truncated", truncatedPng},
                      BadFile{"RandomBytes", randomBytes},
                      BadFile{"ZeroSize", [] { return headerClaiming(0, 0); }},
                      BadFile{"AbsurdlyLarge", [] { return headerClaiming(100000, 100000); }}),
    [](const auto& info) { return std::string(info.param.name); });


// --- files that once fooled the decoder

std::vector<std::uint8_t> fromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    // Testing i + 1 avoids subtracting from an empty text's size, and it drops an odd last digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::vector<std::uint8_t> fromBase64(std::string_view text) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const auto value = kAlphabet.find(c);
        if (value == std::string_view::npos) continue; // the '=' padding
        // Each character adds six bits, and once eight or more are held the oldest eight go out.
        // For "TQ==", T is 19 and Q is 16, so bits is 1232 with 12 held; shifting by 4 gives 77,
        // the letter M. The cast drops bits already written.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if ((count += 6) >= 8) out.push_back(static_cast<std::uint8_t>(bits >> (count -= 8)));
    }
    return out;
}

// 41 bytes: a 1 x 1 header, then a text chunk that claims almost 2 GiB and stops there.
TEST(PngHostileFile, AHugeClaimedChunkFailsWithoutAllocatingIt) {
    const auto bytes = fromHex("89504e470d0a1a0a0000000d49484452000000010000000108000000003a7e9b557fffffff74455874");
    ASSERT_EQ(bytes.size(), 41u);
    LogCapture log;
    EXPECT_FALSE(decodePng(bytes).has_value());
    EXPECT_EQ(log.lines.size(), 1u);
    // Refusing the file is not enough: a buffer sized from the claimed length would push the peak
    // past this 4 MiB limit.
    EXPECT_LT(pngDecoderPeakBytes(), std::size_t{4} << 20);
}

// A 1 x 3 16-bit grey, interlaced file whose rows, top first, are black, white and mid-grey.
TEST(PngSixteenBitInterlaced, DecodesEveryRowToItsOwnGrey) {
    const auto bytes = fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAADEAAAAAFQIdaLAAAAAXNSR0IArs4c6QAAABFJREFUeNpjYGBgaGhg+P8fAAeGAv81H0M/"
        "AAAAAElFTkSuQmCC");
    const auto image = decodePng(bytes);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 1);
    ASSERT_EQ(image->height, 3);
    // Bottom row first: mid-grey, white, black.
    const int expected[] = {0x80, 0xFF, 0x00};
    // In a picture one pixel wide and three high, each row belongs to a different Adam7 pass: row
    // 0 from the top to the first, row 2 to the fifth and row 1 to the seventh. Mixing up passes
    // would therefore swap greys. The tolerance of 1 allows either way of narrowing 16 bits to 8.
    for (int row = 0; row < 3; ++row) {
        const std::uint8_t* px = &image->pixels[static_cast<std::size_t>(row) * 4];
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], expected[row], 1) << "row " << row;
        EXPECT_EQ(px[3], 0xFF);
    }
}

// A 16-bit RGBA file written by libpng's full API, top row first, interlaced or not.
std::vector<std::uint8_t> sixteenBitFile(int w, int h, bool interlaced) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, 16, PNG_COLOR_TYPE_RGB_ALPHA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Eight bytes a pixel: four channels of two bytes each.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int value = (x * 7919 + y * 104729 + c * 31337) % 65536; // big-endian samples
                rows[((static_cast<std::size_t>(y) * w + x) * 4 + c) * 2] = static_cast<std::uint8_t>(value >> 8);
                rows[((static_cast<std::size_t>(y) * w + x) * 4 + c) * 2 + 1] = static_cast<std::uint8_t>(value);
            }
    // libpng gets pointers to all rows at once because interlaced writing goes over the picture
    // several times. png_write_image runs those passes itself, so both kinds of file share this
    // code.
    std::vector<png_bytep> pointers;
    for (int y = 0; y < h; ++y) pointers.push_back(&rows[static_cast<std::size_t>(y) * w * 8]);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngSixteenBitInterlaced, ReadsLikeItsPlainTwinAndKeepsTheHighByte) {
    constexpr int w = 9, h = 11; // odd sizes leave some of the seven passes short
    const auto plain = decodePng(sixteenBitFile(w, h, false));
    const auto interlaced = decodePng(sixteenBitFile(w, h, true));
    ASSERT_TRUE(plain && interlaced);
    EXPECT_EQ(plain->pixels, interlaced->pixels);
    // Pixel (x, y) from the top is row h - 1 - y from the bottom.
    const int x = 5, y = 2;
    // For channel 0 the sample is 39595 + 209458 = 249053, which leaves 52445 after the modulo;
    // its high byte is 204. The pixel lies in row 8 from the bottom.
    const std::uint8_t* px = &interlaced->pixels[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
    for (int c = 0; c < 4; ++c) EXPECT_EQ(px[c], ((x * 7919 + y * 104729 + c * 31337) % 65536) >> 8) << c;
}

TEST(PngEncode, RefusesPixelsShorterThanTheImage) {
    LogCapture log;
    // One byte short of the 64 that a 4 x 4 image with four channels needs.
    const std::vector<std::uint8_t> pixels(4 * 4 * 4 - 1);
    EXPECT_TRUE(encodePng(4, 4, 4, pixels).empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
} // namespace tessera
