/*
 * Checks how resource paths without an extension become shared textures, sprites and audio clips.
 * The fixture fills one scratch folder as the asset root and puts a picture in a second one, which
 * lookups must not reach. Results are cached, failures included, so repeated calls return the same
 * object or stay silent.
 */
#include "engine/files.h"
#include "engine/resources.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using testing::LogCapture;
using testing::TempFolder;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::createDirectory(assets / "List/3/Grey");
        Files::createDirectory(assets / "Music");
        picture(assets / "List/3/Grey/7.png", 4, 6);
        picture(outside / "secret.png", 2, 2);
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the test.
    static void picture(const std::string& path, int w, int h) {
        Texture t(w, h);
        t.fill({0.2f, 0.4f, 0.6f, 1});
        ASSERT_TRUE(Files::writeAllBytes(path, t.encodeToPNG()));
    }

    TempFolder assets, outside;
    // Built before SetUp writes the files, so they must be looked up when asked for. It also has
    // to follow assets, whose path it takes.
    Resources resources{assets.path()};
};

TEST_F(ResourcesTest, LoadsAPictureOnceAndSharesIt) {
    auto texture = resources.loadTexture("List/3/Grey/7");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 6);
    EXPECT_EQ(texture->format(), TextureFormat::RGBA32);
    EXPECT_EQ(texture->filterMode, FilterMode::Point);
    // The pointers are equal, so the second call did not decode the file again.
    EXPECT_EQ(resources.loadTexture("List/3/Grey/7"), texture);
}

TEST_F(ResourcesTest, ASpriteCoversTheWholePictureAtOnePixelPerUnit) {
    auto sprite = resources.loadSprite("List/3/Grey/7");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->worldSize(), (Vec2{4, 6}));
    EXPECT_EQ(sprite->texture, resources.loadTexture("List/3/Grey/7"));
    EXPECT_EQ(resources.loadSprite("List/3/Grey/7"), sprite);
}

TEST_F(ResourcesTest, AMissingPictureYieldsNothingAndIsLoggedOnce) {
    LogCapture log;
    // Six lookups through two functions give one line: the failure is remembered, and the sprite
    // lookup shares it with the texture lookup.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(resources.loadSprite("List/3/Grey/99"));
        EXPECT_FALSE(resources.loadTexture("List/3/Grey/99"));
    }
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ResourcesTest, ABrokenPictureYieldsNothing) {
    Files::writeText(assets / "List/3/Grey/8.png", "not a picture");
    LogCapture log;
    EXPECT_FALSE(resources.loadTexture("List/3/Grey/8"));
    EXPECT_FALSE(resources.loadTexture("List/3/Grey/8"));
    EXPECT_EQ(log.lines.size(), 2u); // the decoder's line and ours, once
}

TEST_F(ResourcesTest, PathsStayInsideTheAssets) {
    LogCapture log;
    // Climbs out of the asset root and down into the other scratch folder, which works as a route
    // when both have the same parent.
    const std::string up = "../" + std::filesystem::path(outside.path()).filename().string() + "/secret";
    // A relative climb, an absolute path, a climb hidden behind a valid folder, and an empty path.
    // Each gives a null texture and an empty file path.
    for (const std::string& path : {up, outside / "secret", std::string("List/../../secret"), std::string()}) {
        EXPECT_FALSE(resources.loadTexture(path)) << path;
        EXPECT_EQ(resources.filePath(path + ".png"), "") << path;
    }
}

TEST_F(ResourcesTest, AudioClipsAreOggOrWav) {
    LogCapture log;
    // The contents are not real audio, so a clip is found by its file name without being decoded.
    Files::writeText(assets / "Music/0.ogg", "ogg");
    Files::writeText(assets / "Music/1.wav", "wav");
    Files::writeText(assets / "Music/2.ogg", "ogg");
    Files::writeText(assets / "Music/2.wav", "wav");
    EXPECT_EQ(resources.loadAudioClip("Music/0")->file, assets / "Music/0.ogg");
    EXPECT_EQ(resources.loadAudioClip("Music/1")->file, assets / "Music/1.wav");
    // With both files present, the .ogg is taken before the .wav.
    EXPECT_EQ(resources.loadAudioClip("Music/2")->file, assets / "Music/2.ogg");
    EXPECT_EQ(resources.loadAudioClip("Music/0")->name, "Music/0");
    EXPECT_FALSE(resources.loadAudioClip("Music/3"));
}

TEST_F(ResourcesTest, FilePathFindsFilesByTheirOwnName) {
    Files::writeText(assets / "tutorial.ogv", "video");
    // Here the extension belongs to the name and none is added, unlike in the load calls.
    EXPECT_EQ(resources.filePath("tutorial.ogv"), assets / "tutorial.ogv");
    EXPECT_EQ(resources.filePath("missing.ttf"), "");
}

} // namespace
} // namespace tessera
