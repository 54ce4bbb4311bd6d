// Sound through our mixer on SDL's silent "dummy" device: sources play on channels of
// their own, muting keeps them running, a missing clip is silence, and what was asked
// before the device opened starts once it does.
#include "desktop/sdl_audio.h"

#include "base/log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace tessera {
namespace {

// A second of quiet 16-bit mono sound as a WAV file.
void writeWav(const std::string& path) {
    const std::uint32_t rate = 22050, bytes = rate * 2;
    auto u32 = [](std::ofstream& f, std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4), u32(f, 36 + bytes), f.write("WAVEfmt ", 8);
    u32(f, 16), u16(f, 1), u16(f, 1), u32(f, rate), u32(f, rate * 2), u16(f, 2), u16(f, 16);
    f.write("data", 4), u32(f, bytes);
    std::string silence(bytes, '\0');
    f.write(silence.data(), bytes);
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-audio-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        clip = {"Sounds/click", dir + "/click.wav"};
        writeWav(clip.file);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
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
    std::ifstream wavFile(clip.file, std::ios::binary);
    const std::string wav{std::istreambuf_iterator<char>(wavFile), {}};
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"Sounds/cut", wav.substr(0, 30)}, {"Sounds/noise", std::string(4000, '\x7f')}, {"Music/7", wav}, {"Music/8", ""}};
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.open());
        std::uint64_t id = 1;
        for (const auto& [name, bytes] : broken) {
            const AudioClip bad{name, dir + "/" + std::to_string(id) + ".bin"};
            std::ofstream(bad.file, std::ios::binary) << bytes;
            for (int again = 0; again < 3; ++again) audio.play(id, bad, true, 1, false);
            EXPECT_FALSE(audio.voice(id).playing) << name;
            ++id;
        }
        EXPECT_EQ(audio.playingVoices(), 0u);
    }
    setLogSink(std::move(old));
    EXPECT_EQ(lines.size(), broken.size());
}

// On SDL's "disk" device, which writes what it is given to a file as a sound card would play
// it: a track is heard at its level, and muted it is silence while it goes on.
TEST_F(SdlAudioTest, MusicReachesTheDeviceAndMutingSilencesIt) {
    const std::string out = dir + "/device.raw";
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    // Root mean square of the 16-bit samples written after `from` bytes (past a buffer in flight).
    auto level = [&](std::size_t from) {
        std::ifstream f(out, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(f), {}};
        double sum = 0;
        std::size_t n = 0;
        for (std::size_t i = from + 2 * 4096; i + 1 < bytes.size(); i += 2, ++n) {
            const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (bytes[i + 1] << 8));
            sum += double(v) * v;
        }
        return std::pair{n ? std::sqrt(sum / double(n)) : -1.0, bytes.size()};
    };
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.play(1, AudioClip{"Music/1", std::string(TESSERA_ASSETS_DIR) + "/Music/1.ogg"}, true, 1, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const auto [heard, size] = level(0);
    EXPECT_GT(heard, 300.0); // the track's level, well above silence
    audio.setMuted(1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(level(size).first, 0.0);
    EXPECT_TRUE(audio.voice(1).playing);
}

} // namespace
} // namespace tessera
