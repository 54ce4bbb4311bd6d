// Sound through SDL_mixer on its silent "dummy" device: sources play on channels of
// their own, muting keeps them running, a missing clip is silence, and what was asked
// before the device opened starts once it does.
#include "desktop/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
    audio.setMuted(1, true);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    audio.setMuted(1, false);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
    audio.release(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, EachSourcePlaysOnItsOwnChannel) {
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.play(1, clip, true, 1, false);
    audio.play(2, clip, true, 1, false);
    audio.play(1, clip, true, 1, false); // playing again restarts, it does not add a voice
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stop(2);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioTest, MissingClipIsSilentAndHarmless) {
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.play(1, AudioClip{"Sounds/none", dir + "/none.wav"}, false, 1, false);
    audio.setMuted(1, true);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, WhatPlaysBeforeTheDeviceOpensStartsWhenItDoes) {
    SdlAudio audio;
    audio.play(1, clip, true, 0.5f, true);
    audio.play(2, clip, false, 1, false);
    audio.stop(2);
    ASSERT_TRUE(audio.open());
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(-1, -1), 0); // still muted
}

TEST_F(SdlAudioTest, TheBuiltInTracksStreamAsOggMusic) {
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.play(1, AudioClip{"Music/1", std::string(TESSERA_ASSETS_DIR) + "/Music/1.ogg"}, true, 1, false);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_OGG);
    EXPECT_EQ(Mix_Playing(-1), 0); // not decoded whole onto a channel
}

} // namespace
} // namespace tessera
