// The mixer's arithmetic: voices summed with their volumes and clamped at full scale,
// loops wrapping inside a block, streams pulled block by block and ending mid-block, and
// a voice at volume 0 that keeps its place.
#include "desktop/mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tessera {
namespace {

// Frames of one constant value on both sides.
Samples constant(std::int16_t value, std::size_t frames) {
    return std::make_shared<const std::vector<std::int16_t>>(frames * kMixerChannels, value);
}

// Frames counting up 1, 2, 3 … on both sides, so a position can be read off the output.
Samples ramp(std::size_t frames) {
    std::vector<std::int16_t> v;
    for (std::size_t i = 0; i < frames; ++i) v.insert(v.end(), kMixerChannels, static_cast<std::int16_t>(i + 1));
    return std::make_shared<const std::vector<std::int16_t>>(std::move(v));
}

// The left side of `frames` mixed frames.
std::vector<std::int16_t> mixLeft(Mixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * kMixerChannels, -1);
    mixer.mix(out.data(), frames);
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < frames; ++i) left.push_back(out[i * kMixerChannels]);
    return left;
}

// A ramp of `length` frames, counting how often it is read.
class RampStream final : public PcmStream {
public:
    RampStream(std::size_t length, int* reads) : length_(length), reads_(reads) {}
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        ++*reads_;
        std::size_t n = 0;
        for (; n < frames && position_ < length_; ++n, ++position_)
            for (std::size_t c = 0; c < kMixerChannels; ++c) out[n * kMixerChannels + c] = static_cast<std::int16_t>(position_ + 1);
        return n;
    }
    bool rewind() override { return position_ = 0, true; }

private:
    std::size_t length_, position_ = 0;
    int* reads_;
};

TEST(MixerTest, SumsVoicesWithTheirVolumesAndClampsAtFullScale) {
    struct Case {
        std::int16_t a, b;
        float volumeA, volumeB;
        std::int16_t expected;
    };
    for (const Case& c : {Case{1000, 2000, 1, 1, 3000}, Case{1000, 2000, 0.5f, 0.25f, 1000},
                          Case{30000, 30000, 1, 1, 32767}, Case{-30000, -30000, 1, 1, -32768},
                          Case{32767, -32768, 1, 1, -1}, Case{20000, 20000, 1, 0, 20000}}) {
        Mixer mixer;
        mixer.play(0, constant(c.a, 8), true);
        mixer.play(3, constant(c.b, 8), true);
        mixer.setVolume(0, c.volumeA);
        mixer.setVolume(3, c.volumeB);
        EXPECT_EQ(mixLeft(mixer, 4), std::vector<std::int16_t>(4, c.expected)) << c.a << " + " << c.b;
    }
}

TEST(MixerTest, SilenceWhenNothingPlays) {
    Mixer mixer;
    EXPECT_EQ(mixLeft(mixer, 300), std::vector<std::int16_t>(300, 0));
    mixer.play(0, constant(100, 4), false);
    mixer.stop(0);
    EXPECT_EQ(mixLeft(mixer, 4), std::vector<std::int16_t>(4, 0));
    mixer.play(1, std::make_shared<const std::vector<std::int16_t>>(), true); // empty: nothing to loop
    EXPECT_FALSE(mixer.isPlaying(1));
}

TEST(MixerTest, LoopWrapsMidBlockAndAOneShotEndsThere) {
    Mixer mixer;
    mixer.play(0, ramp(3), true);
    mixer.play(1, ramp(3), false);
    mixer.setVolume(1, 0); // heard apart below
    EXPECT_EQ(mixLeft(mixer, 8), (std::vector<std::int16_t>{1, 2, 3, 1, 2, 3, 1, 2}));
    EXPECT_TRUE(mixer.isPlaying(0));
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_EQ(mixLeft(mixer, 2), (std::vector<std::int16_t>{3, 1})); // goes on where it was

    Mixer once;
    once.play(0, ramp(3), false);
    EXPECT_EQ(mixLeft(once, 5), (std::vector<std::int16_t>{1, 2, 3, 0, 0}));
    EXPECT_EQ(once.playingCount(), 0u);
}

TEST(MixerTest, MutedVoiceKeepsItsPlace) {
    Mixer mixer;
    mixer.play(0, ramp(10), true);
    mixLeft(mixer, 2);
    mixer.setVolume(0, 0);
    EXPECT_EQ(mixLeft(mixer, 3), std::vector<std::int16_t>(3, 0));
    EXPECT_TRUE(mixer.isPlaying(0));
    mixer.setVolume(0, 1);
    EXPECT_EQ(mixLeft(mixer, 2), (std::vector<std::int16_t>{6, 7}));
}

TEST(MixerTest, StreamIsPulledBlockByBlockAndEndsMidBlock) {
    int reads = 0;
    Mixer mixer;
    mixer.play(0, std::make_unique<RampStream>(1000, &reads), false);
    mixLeft(mixer, 100);
    EXPECT_EQ(reads, 1); // only what the device asked for, not the whole stream
    const std::vector<std::int16_t> rest = mixLeft(mixer, 1000);
    EXPECT_EQ(rest[0], 101);
    EXPECT_EQ(rest[899], 1000);
    EXPECT_EQ(rest[900], 0); // ended mid-block, then silence
    EXPECT_FALSE(mixer.isPlaying(0));
}

TEST(MixerTest, LoopingStreamStartsAgainMidBlock) {
    int reads = 0;
    Mixer mixer;
    mixer.play(0, std::make_unique<RampStream>(5, &reads), true);
    EXPECT_EQ(mixLeft(mixer, 12), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2}));
    EXPECT_TRUE(mixer.isStreaming(0));
}

TEST(MixerTest, EmptyLoopingStreamStopsInsteadOfSpinning) {
    int reads = 0;
    Mixer mixer;
    mixer.play(0, std::make_unique<RampStream>(0, &reads), true);
    EXPECT_EQ(mixLeft(mixer, 64), std::vector<std::int16_t>(64, 0));
    EXPECT_FALSE(mixer.isPlaying(0));
    EXPECT_LE(reads, 2);
}

} // namespace
} // namespace tessera
