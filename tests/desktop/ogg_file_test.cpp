// Ogg Vorbis files decoded as they play: a built-in track block by block and from the start
// again, and damaged files (cut short, cut in the headers, not Ogg at all) read as silence
// or as what is left of them, never a crash.
#include "desktop/ogg_file.h"

#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace tessera {
namespace {

const std::string kTrack = std::string(TESSERA_ASSETS_DIR) + "/Music/1.ogg";

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Frames until the end, in blocks of 1024.
std::size_t framesToEnd(OggFile& ogg) {
    std::vector<std::int16_t> block(1024 * static_cast<std::size_t>(ogg.channels()));
    std::size_t total = 0;
    while (std::size_t n = ogg.read(block.data(), 1024)) total += n;
    return total;
}

TEST(OggFileTest, TrackDecodesBlockByBlockAndFromTheStartAgain) {
    testing::TempFolder dir;
    std::string error;
    auto ogg = OggFile::open(kTrack, error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(ogg->channels(), 2);
    EXPECT_GT(ogg->rate(), 0);
    std::vector<std::int16_t> first(2 * 1024), again(2 * 1024);
    EXPECT_EQ(ogg->read(first.data(), 1024), 1024u); // a block, not the file
    const std::size_t length = 1024 + framesToEnd(*ogg);
    EXPECT_GT(length, static_cast<std::size_t>(ogg->rate())); // longer than a second
    ASSERT_TRUE(ogg->rewind());
    ogg->read(again.data(), 1024);
    EXPECT_EQ(first, again);
    EXPECT_TRUE(ogg->error().empty());
}

TEST(OggFileTest, DamagedFilesAreSilentOrWhatIsLeft) {
    testing::TempFolder dir;
    const std::string track = readAll(kTrack);
    ASSERT_GT(track.size(), 10000u);
    std::string error;
    // Cut in the headers, not Ogg, empty, missing: nothing to play.
    for (const std::string& path : {dir.write("headers.ogg", track.substr(0, 100)), dir.write("noise.ogg", std::string(5000, 'x')),
                                    dir.write("empty.ogg", ""), dir / "missing.ogg"}) {
        error.clear();
        EXPECT_FALSE(OggFile::open(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // Cut mid-way: the first part plays, then it ends.
    auto half = OggFile::open(dir.write("half.ogg", track.substr(0, track.size() / 2)), error);
    auto whole = OggFile::open(kTrack, error);
    ASSERT_TRUE(half && whole);
    const std::size_t halfLength = framesToEnd(*half);
    EXPECT_GT(halfLength, 0u);
    EXPECT_LT(halfLength, framesToEnd(*whole));
    // Bytes spoilt in the middle: it reads on or stops, either way within bounds.
    std::string spoilt = track;
    for (std::size_t i = spoilt.size() / 3; i < spoilt.size() / 3 + 2000; ++i) spoilt[i] = static_cast<char>(i * 7);
    auto damaged = OggFile::open(dir.write("spoilt.ogg", spoilt), error);
    ASSERT_TRUE(damaged);
    EXPECT_LE(framesToEnd(*damaged), framesToEnd(*OggFile::open(kTrack, error)));
}

} // namespace
} // namespace tessera
