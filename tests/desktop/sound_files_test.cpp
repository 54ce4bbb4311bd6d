// The sound files in the device's format: a WAV effect converted once to 16-bit stereo at
// the device's rate with its level kept, a track streamed and resampled block by block to
// the same length as decoded, and damaged WAV files read as nothing or what is there.
#include "desktop/sound_files.h"

#include "desktop/ogg_file.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace tessera {
namespace {

const std::string kTrack = std::string(TESSERA_ASSETS_DIR) + "/Music/1.ogg";

TEST(SoundFilesTest, WavBecomesStereoAtTheDeviceRateWithItsLevel) {
    testing::TempFolder dir;
    std::string error;
    Samples samples = loadWav(dir.write("tone.wav", testing::monoWav(12000, 2205)), 44100, error);
    ASSERT_TRUE(samples) << error;
    const std::size_t frames = samples->size() / kMixerChannels;
    EXPECT_NEAR(double(frames), 4410.0, 16.0); // a tenth of a second, twice the frames
    const std::size_t middle = frames / 2 * kMixerChannels;
    // Within the resampling filter's ripple.
    EXPECT_NEAR((*samples)[middle], 12000, 120);
    EXPECT_NEAR((*samples)[middle + 1], 12000, 120);
}

TEST(SoundFilesTest, DamagedWavIsNothingOrWhatIsThere) {
    testing::TempFolder dir;
    const std::string wav = testing::monoWav(1000, 22050);
    struct Case {
        std::string name, bytes;
    };
    for (const Case& c : {Case{"header.wav", wav.substr(0, 20)}, Case{"noise.wav", std::string(3000, '\x55')},
                          Case{"empty.wav", ""}, Case{"cut.wav", wav.substr(0, wav.size() / 2)}}) {
        std::string error;
        Samples samples = loadWav(dir.write(c.name, c.bytes), 44100, error);
        if (samples) EXPECT_LE(samples->size(), 2u * 22050 * kMixerChannels) << c.name;
        else EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(SoundFilesTest, TrackStreamsResampledToItsWholeLength) {
    testing::TempFolder dir;
    std::string error;
    auto ogg = OggFile::open(kTrack, error);
    ASSERT_TRUE(ogg) << error;
    std::vector<std::int16_t> block(1024 * static_cast<std::size_t>(ogg->channels()));
    std::size_t decoded = 0;
    while (std::size_t n = ogg->read(block.data(), 1024)) decoded += n;
    const double ratio = 44100.0 / ogg->rate();

    std::unique_ptr<PcmStream> stream = openOggStream(kTrack, 44100, error);
    ASSERT_TRUE(stream) << error;
    std::vector<std::int16_t> out(256 * kMixerChannels);
    std::size_t frames = 0, reads = 0;
    double square = 0;
    while (std::size_t n = stream->read(out.data(), 256)) {
        frames += n, ++reads;
        for (std::size_t i = 0; i < n * kMixerChannels; ++i) square += double(out[i]) * out[i];
    }
    EXPECT_NEAR(double(frames), decoded * ratio, decoded * ratio * 0.01);
    EXPECT_GT(reads, 100u);
    EXPECT_GT(square / double(frames * kMixerChannels), 300.0 * 300.0); // music, not silence
    ASSERT_TRUE(stream->rewind());
    EXPECT_EQ(stream->read(out.data(), 256), 256u);

    EXPECT_FALSE(openOggStream(dir / "missing.ogg", 44100, error));
}

} // namespace
} // namespace tessera
