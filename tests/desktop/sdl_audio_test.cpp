// Sound through our mixer on SDL's silent "dummy" device: sources play on channels of
// their own, muting keeps them running, a missing or damaged clip is silence and one log
// line, and what was asked before the device opened starts once it does.
#include "desktop/sdl_audio.h"

#include "support/scratch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace tessera {
namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        clip = {"Sounds/click", folder.write("click.wav", testing::monoWav(0, 22050))}; // a second of quiet
    }

    testing::TempFolder folder;
    const std::string dir = folder.path();
    AudioClip clip;
};

TEST_F(SdlAudioTest, MutingSilencesWithoutStopping) {
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.play(1, clip, true, 1, false);
    EXPECT_EQ(audio.playingVoices(), 1u);
    EXPECT_EQ(audio.voice(1).volume, 1.0f);
    audio.setMuted(1, true);
    EXPECT_EQ(audio.playingVoices(), 1u);
    EXPECT_EQ(audio.voice(1).volume, 0.0f);
    audio.setMuted(1, false);
    EXPECT_EQ(audio.voice(1).volume, 1.0f);
    audio.release(1);
    EXPECT_EQ(audio.playingVoices(), 0u);
}

TEST_F(SdlAudioTest, EachSourcePlaysOnItsOwnChannel) {
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.play(1, clip, true, 1, false);
    audio.play(2, clip, true, 1, false);
    audio.play(1, clip, true, 1, false); // playing again restarts, it does not add a voice
    EXPECT_EQ(audio.playingVoices(), 2u);
    audio.stop(2);
    EXPECT_EQ(audio.playingVoices(), 1u);
}

TEST_F(SdlAudioTest, MissingClipIsSilentAndHarmless) {
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.play(1, AudioClip{"Sounds/none", dir + "/none.wav"}, false, 1, false);
    audio.setMuted(1, true);
    EXPECT_EQ(audio.playingVoices(), 0u);
}

TEST_F(SdlAudioTest, WhatPlaysBeforeTheDeviceOpensStartsWhenItDoes) {
    SdlAudio audio;
    audio.play(1, clip, true, 0.5f, true);
    audio.play(2, clip, false, 1, false);
    audio.stop(2);
    ASSERT_TRUE(audio.open());
    EXPECT_EQ(audio.playingVoices(), 1u);
    EXPECT_EQ(audio.voice(1).volume, 0.0f); // still muted
}

TEST_F(SdlAudioTest, TheBuiltInTracksStreamAsOggMusic) {
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.play(1, AudioClip{"Music/1", std::string(TESSERA_ASSETS_DIR) + "/Music/1.ogg"}, true, 1, false);
    EXPECT_TRUE(audio.voice(1).playing);
    EXPECT_TRUE(audio.voice(1).streaming); // not decoded whole
}

TEST_F(SdlAudioTest, UnreadableClipsAreSilentWithOneLogLineEach) {
    const std::string wav = testing::monoWav(0, 22050);
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"Sounds/cut", wav.substr(0, 30)}, {"Sounds/noise", std::string(4000, '\x7f')}, {"Music/7", wav}, {"Music/8", ""}};
    testing::LogCapture log;
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.open());
        std::uint64_t id = 1;
        for (const auto& [name, bytes] : broken) {
            const AudioClip bad{name, folder.write(std::to_string(id) + ".bin", bytes)};
            for (int again = 0; again < 3; ++again) audio.play(id, bad, true, 1, false);
            EXPECT_FALSE(audio.voice(id).playing) << name;
            ++id;
        }
        EXPECT_EQ(audio.playingVoices(), 0u);
    }
    EXPECT_EQ(log.lines.size(), broken.size());
}

// On SDL's "disk" device, which writes what it is given to a file as a sound card would play
// it: a track is heard at its level, muted it is silence while it goes on, and an effect
// over it is heard at its own level.
TEST_F(SdlAudioTest, MusicAndEffectsReachTheDeviceAndMutingSilencesThem) {
    const std::string out = dir + "/device.raw";
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    constexpr std::size_t kBuffer = 1024 * 4; // the device's buffer: 1024 stereo 16-bit frames
    auto written = [&] { return std::filesystem::exists(out) ? std::filesystem::file_size(out) : 0; };
    // Root mean square of 8 buffers written after `from` bytes, past 2 that may have been
    // mixed before the change; waits for them however slowly the machine runs.
    auto levelAfter = [&](std::size_t from) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (written() < from + 10 * kBuffer && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream f(out, std::ios::binary);
        std::string bytes(8 * kBuffer, '\0');
        f.seekg(static_cast<std::streamoff>(from + 2 * kBuffer));
        f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        double sum = 0;
        for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(f.gcount()); i += 2) {
            const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (bytes[i + 1] << 8));
            sum += double(v) * v;
        }
        return f.gcount() > 0 ? std::sqrt(sum / double(f.gcount() / 2)) : -1.0;
    };
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.play(1, AudioClip{"Music/1", std::string(TESSERA_ASSETS_DIR) + "/Music/1.ogg"}, true, 1, false);
    EXPECT_GT(levelAfter(written()), 300.0); // the track's level, well above silence
    audio.setMuted(1, true);
    EXPECT_EQ(levelAfter(written()), 0.0);
    EXPECT_TRUE(audio.voice(1).playing);
    audio.play(2, AudioClip{"Sounds/tone", folder.write("tone.wav", testing::monoWav(8000, 22050))}, true, 0.5f, false);
    EXPECT_NEAR(levelAfter(written()), 4000.0, 100.0);
}

} // namespace
} // namespace tessera
