// Photos from outside through the real decoders: what a header claims, the EXIF turn of a
// JPEG, the still camera and the cap on size.
#include "desktop/photo_decoder.h"
#include "desktop/still_cameras.h"
#include "engine/files.h"
#include "support/scratch.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace tessera {
namespace {

using testing::TempFolder;

// An SDL surface of w x h whose left half is red and right half blue, top half brighter.
std::vector<std::uint8_t> encodeTestImage(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const bool left = x < w / 2, top = y < h / 2;
            p[0] = left ? 230 : 20, p[1] = top ? 200 : 30, p[2] = left ? 20 : 230, p[3] = 255;
        }
    std::vector<std::uint8_t> bytes(16 << 20);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const int failed = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 95) : IMG_SavePNG_RW(s, rw, 0);
    bytes.resize(failed ? 0 : static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

// An APP1 segment with one IFD entry: orientation (0x0112, SHORT) = value, little-endian TIFF.
std::vector<std::uint8_t> withExifOrientation(std::vector<std::uint8_t> jpeg, int value) {
    const std::uint8_t tiff[] = {'I', 'I', 42, 0, 8, 0, 0, 0,                 // header, IFD at 8
                                 1, 0,                                         // one entry
                                 0x12, 0x01, 3, 0, 1, 0, 0, 0, static_cast<std::uint8_t>(value), 0, 0, 0,
                                 0, 0, 0, 0};                                  // no next IFD
    std::vector<std::uint8_t> app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), std::begin(tiff), std::end(tiff));
    const std::size_t length = app1.size() - 2;
    app1[2] = static_cast<std::uint8_t>(length >> 8), app1[3] = static_cast<std::uint8_t>(length & 255);
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

TEST(PhotoDecoder, AJpegTakenUprightOnAPhoneIsTurnedByItsOrientation) {
    const std::vector<std::uint8_t> plain = encodeTestImage(64, 48, true);
    ASSERT_FALSE(plain.empty()) << IMG_GetError();
    const std::pair<int, int> cases[] = {{1, 0}, {3, 180}, {6, 90}, {8, 270}};
    for (auto [orientation, rotation] : cases) {
        const auto photo = decodePhoto(withExifOrientation(plain, orientation));
        ASSERT_TRUE(photo) << orientation;
        EXPECT_EQ(photo->rotation, rotation) << orientation;
        EXPECT_EQ(photo->width, 64);
        EXPECT_EQ(photo->height, 48);
    }
    EXPECT_EQ(decodePhoto(plain)->rotation, 0);
}

TEST(PhotoDecoder, RowsComeBottomFirst) {
    const auto photo = decodePhoto(encodeTestImage(8, 8, false));
    ASSERT_TRUE(photo);
    // Bottom-left is the dim red quarter, top-right the bright blue one.
    EXPECT_EQ(photo->pixel(0, 0), Colour::rgb(230, 30, 20));
    EXPECT_EQ(photo->pixel(7, 7), Colour::rgb(20, 200, 230));
}

TEST(PhotoDecoder, HeadersNameTheirKindAndSize) {
    const auto png = readPhotoHeader(encodeTestImage(30, 20, false));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->kind, PhotoKind::Png);
    EXPECT_EQ(png->width, 30);
    EXPECT_EQ(png->height, 20);
    const auto jpeg = readPhotoHeader(encodeTestImage(30, 20, true));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->kind, PhotoKind::Jpeg);
    EXPECT_EQ(jpeg->width, 30);
    EXPECT_EQ(jpeg->height, 20);
    // A lossless WebP: 14-bit sizes less one after the 0x2f signature.
    std::vector<std::uint8_t> webp = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'L',
                                      0, 0, 0, 0, 0x2f};
    const std::uint32_t bits = (300 - 1) | ((200 - 1) << 14);
    for (int i = 0; i < 4; ++i) webp.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    webp.resize(40, 0);
    const auto w = readPhotoHeader(webp);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->kind, PhotoKind::WebP);
    EXPECT_EQ(w->width, 300);
    EXPECT_EQ(w->height, 200);
}

TEST(PhotoDecoder, FilesThatAreNoPhotoOrTooLargeGiveNothing) {
    const std::string text = "just some words, not a picture";
    EXPECT_FALSE(decodePhoto({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
    EXPECT_FALSE(decodePhoto({}));
    std::vector<std::uint8_t> truncated = encodeTestImage(40, 40, true);
    truncated.resize(truncated.size() / 3);
    EXPECT_FALSE(decodePhoto(truncated) && decodePhoto(truncated)->width != 40); // never a wrong size
    // 9000 x 9000 is 81 megapixels: turned away from the header alone.
    std::vector<std::uint8_t> huge = encodeTestImage(4, 4, false);
    const std::uint8_t side[] = {0, 0, 0x23, 0x28}; // 9000
    std::copy(std::begin(side), std::end(side), huge.begin() + 16);
    std::copy(std::begin(side), std::end(side), huge.begin() + 20);
    EXPECT_FALSE(decodePhoto(huge));
}

// SDL_image left to choose tries every format it knows, SVG before WebP: these 30 bytes the
// fuzzer found went to its SVG parser, which leaked on every read (the sanitize build's leak
// check fails on it). A photo is only ever read as the kind its header names.
TEST(PhotoDecoder, BytesThatLookLikeADrawingBehindAWebPHeaderAreReadAsWebPAlone) {
    const std::string text = std::string("RIFF<svgWEBPVP8L\x0d\0\0\0/\x01@", 23) + std::string(7, '\0');
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    ASSERT_EQ(bytes.size(), 30u);
    ASSERT_TRUE(readPhotoHeader(bytes).has_value());
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_TRUE(IMG_isSVG(rw)); // what SDL_image's own choice would have read it as
    SDL_RWclose(rw);
    EXPECT_FALSE(decodePhoto(bytes).has_value());
}

TEST(StillCamera, APhotoFileIsTheOnlyCameraAndShowsEveryFrame) {
    TempFolder folder;
    const std::vector<std::uint8_t> jpeg = withExifOrientation(encodeTestImage(64, 48, true), 6);
    ASSERT_TRUE(Files::writeAllBytes(folder / "phone.jpg", jpeg));
    StillCameras cameras(folder / "phone.jpg", std::nullopt);
    ASSERT_EQ(cameras.devices().size(), 1u);
    auto stream = cameras.open("", 24);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->videoRotationAngle(), 90);
    stream->play();
    for (int i = 0; i < 3; ++i) {
        stream->update();
        EXPECT_TRUE(stream->didUpdateThisFrame());
    }
    StillCameras turned(folder / "phone.jpg", 180);
    EXPECT_EQ(turned.open("", 24)->videoRotationAngle(), 180);
    StillCameras none("", std::nullopt);
    EXPECT_TRUE(none.devices().empty());
    EXPECT_FALSE(none.open("", 24));
}

TEST(StillCamera, APhotoHandedInDeliversItsFrameOncePerPlay) {
    TempFolder folder;
    ASSERT_TRUE(Files::writeAllBytes(folder / "cat.png", encodeTestImage(10, 6, false)));
    ASSERT_TRUE(Files::writeAllBytes(folder / "notes.txt", std::vector<std::uint8_t>{'h', 'i'}));
    auto photo = openPhotoStream(folder / "cat.png");
    ASSERT_TRUE(photo);
    photo->play();
    photo->update();
    EXPECT_TRUE(photo->didUpdateThisFrame());
    photo->update();
    EXPECT_FALSE(photo->didUpdateThisFrame());
    photo->stop();
    photo->play();
    photo->update();
    EXPECT_TRUE(photo->didUpdateThisFrame());
    EXPECT_FALSE(openPhotoStream(folder / "notes.txt"));
    EXPECT_FALSE(openPhotoStream(folder / "missing.jpg"));
}

} // namespace
} // namespace tessera
