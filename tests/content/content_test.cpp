// The built-in resources as the game loads them: every picture pair, the category
// images, the tracks and the effects, straight from the assets folder of the build.
#include "base/colour.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "state/global_values.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>
#include <algorithm>
#include <cmath>
#include <string>

namespace tessera {
namespace {

constexpr int kMinSide = 24, kMaxSide = 64;
constexpr int kMinColours = 6, kMaxColours = 40;
constexpr int kMinCellsPerColour = 3;

Resources assets() { return Resources(TESSERA_ASSETS_DIR); }

// A cell's stored byte is the nearest byte to its tenth, so the saved progress (which
// holds rounded colours) matches the picture exactly.
bool storedAsTenth(Colour c, Colour rounded) {
    constexpr float kHalfByte = 0.5f / 255 + 1e-6f;
    return std::abs(c.r - rounded.r) <= kHalfByte && std::abs(c.g - rounded.g) <= kHalfByte &&
           std::abs(c.b - rounded.b) <= kHalfByte && c.a == 1;
}

struct CellCount {
    std::map<std::tuple<float, float, float, float>, int> perColour;
    int notStoredAsTenth = 0;
};

// Cells per colour, counted the way the colouring screen does: alpha >= 0.5 is a cell,
// colours compared after tenth rounding.
CellCount countCells(const Texture& t) {
    CellCount count;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Colour c = t.getPixel(x, y);
            if (c.a < 0.5f) continue;
            const Colour r = roundColorToTenth(c);
            ++count.perColour[{r.r, r.g, r.b, r.a}];
            if (!storedAsTenth(c, r)) ++count.notStoredAsTenth;
        }
    return count;
}

TEST(BuiltInPictures, EveryPairHasOneSizeAndPlayableColours) {
    Resources resources = assets();
    int pairs = 0;
    for (std::size_t c = 0; c < GlobalValues::totalModels.size(); ++c)
        for (int m = 0; m < GlobalValues::totalModels[c]; ++m) {
            const std::string base = "List/" + std::to_string(c);
            SCOPED_TRACE(base + " picture " + std::to_string(m));
            const TextureRef colour = resources.loadTexture(base + "/Color/" + std::to_string(m));
            const SpriteRef grey = resources.loadSprite(base + "/Grey/" + std::to_string(m));
            ASSERT_TRUE(colour);
            ASSERT_TRUE(grey);
            EXPECT_EQ(grey->texture->width(), colour->width());
            EXPECT_EQ(grey->texture->height(), colour->height());
            EXPECT_GE(std::min(colour->width(), colour->height()), kMinSide);
            EXPECT_LE(std::max(colour->width(), colour->height()), kMaxSide);

            const CellCount count = countCells(*colour);
            EXPECT_GE(count.perColour.size(), std::size_t{kMinColours});
            EXPECT_LE(count.perColour.size(), std::size_t{kMaxColours});
            for (const auto& [rounded, cells] : count.perColour) EXPECT_GE(cells, kMinCellsPerColour);
            EXPECT_EQ(count.notStoredAsTenth, 0);
            ++pairs;
        }
    EXPECT_EQ(pairs, 83);
}

TEST(BuiltInPictures, EveryCategoryHasItsImage) {
    Resources resources = assets();
    for (int c = 0; c < static_cast<int>(GlobalValues::categories.size()); ++c)
        EXPECT_TRUE(resources.loadSprite("Category/" + std::to_string(c))) << "category " << c;
}

// The menu's icon: a rounded tile, so clear corners, and the picture opaque in the middle.
TEST(BuiltInIcon, EverySizeIsASquareTileWithThePictureInTheMiddle) {
    Resources resources = assets();
    for (int side : {48, 128, 256}) {
        SCOPED_TRACE("Icons/" + std::to_string(side));
        const TextureRef icon = resources.loadTexture("Icons/" + std::to_string(side));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width(), side);
        EXPECT_EQ(icon->height(), side);
        EXPECT_LT(icon->getPixel(0, 0).a, 0.1f);
        EXPECT_LT(icon->getPixel(side - 1, side - 1).a, 0.1f);
        EXPECT_GT(icon->getPixel(side / 2, side / 2).a, 0.9f);
    }
}

struct WavInfo {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples; // interleaved
};

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

// Reads the plain RIFF layout the game's WAV files use: "fmt " then "data".
WavInfo readWav(const std::string& file) {
    const auto b = Files::readAllBytes(file);
    WavInfo w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t size = le(b, at + 4, 4);
        if (id == "fmt ") {
            w.format = static_cast<int>(le(b, at + 8, 2));
            w.channels = static_cast<int>(le(b, at + 10, 2));
            w.rate = static_cast<int>(le(b, at + 12, 4));
            w.bits = static_cast<int>(le(b, at + 22, 2));
        } else if (id == "data") {
            for (std::size_t i = at + 8; i + 1 < std::min<std::size_t>(b.size(), at + 8 + size); i += 2)
                w.samples.push_back(static_cast<std::int16_t>(le(b, i, 2)));
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

// Decodes a whole Ogg Vorbis file into the same shape; format 0 when it is no such file.
WavInfo readOggVorbis(const std::string& file) {
    WavInfo w;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return w;
    const vorbis_info* info = ov_info(&vf, -1);
    w = {1, info->channels, static_cast<int>(info->rate), 16, {}};
    char pcm[8192];
    int section = 0;
    for (long got; (got = ov_read(&vf, pcm, sizeof pcm, 0, 2, 1, &section)) > 0;)
        for (long i = 0; i + 1 < got; i += 2)
            w.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(pcm[i]) | pcm[i + 1] << 8));
    ov_clear(&vf);
    return w;
}

TEST(BuiltInAudio, TracksAreLongVorbisLoopsWithoutAClick) {
    Resources resources = assets();
    for (int track = 0; track < 3; ++track) {
        SCOPED_TRACE("Music/" + std::to_string(track));
        const AudioClipRef clip = resources.loadAudioClip("Music/" + std::to_string(track));
        ASSERT_TRUE(clip);
        // Compressed, so the whole game stays a small download.
        ASSERT_TRUE(clip->file.ends_with(".ogg")) << clip->file;
        EXPECT_LT(Files::readAllBytes(clip->file).size(), 400u * 1024);
        const WavInfo wav = readOggVorbis(clip->file);
        ASSERT_EQ(wav.format, 1);
        ASSERT_TRUE(wav.rate == 44100 || wav.rate == 22050);
        ASSERT_TRUE(wav.channels == 1 || wav.channels == 2);
        const std::size_t frames = wav.samples.size() / wav.channels;
        EXPECT_GE(static_cast<double>(frames) / wav.rate, 30.0);
        // Where the end joins the start the wave must not jump: a note cut off at the
        // end would show as a step far above the usual sample-to-sample movement.
        double meanStep = 0;
        for (std::size_t i = wav.channels; i < wav.samples.size(); ++i)
            meanStep += std::abs(wav.samples[i] - wav.samples[i - wav.channels]);
        meanStep /= static_cast<double>(wav.samples.size());
        for (int ch = 0; ch < wav.channels; ++ch)
            EXPECT_LE(std::abs(wav.samples[ch] - wav.samples[wav.samples.size() - wav.channels + ch]),
                      std::max(64.0, 4 * meanStep));
    }
}

TEST(BuiltInAudio, EveryEffectIsThere) {
    Resources resources = assets();
    for (const char* name : {"click", "pick", "completion", "success"}) {
        const AudioClipRef clip = resources.loadAudioClip(std::string("Sounds/") + name);
        ASSERT_TRUE(clip) << name;
        const WavInfo wav = readWav(clip->file);
        EXPECT_EQ(wav.format, 1) << name;
        EXPECT_FALSE(wav.samples.empty()) << name;
    }
}

} // namespace
} // namespace tessera
