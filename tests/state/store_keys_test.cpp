#include "state/store_keys.h"

#include "support/headless.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tessera {
namespace {

// A fresh install: the tool counts start at 10, music and sound on, everything else 0.
TEST(StoreKeys, AFreshInstallReadsEveryDefault) {
    const std::map<std::string, int> expected{
        {"numberofHint", 10}, {"numberofBucketPaint", 10}, {"IsMusicOn", 1}, {"IsSoundOn", 1}};
    Headless game;
    for (const StoreKey& key : keys::all) {
        const auto it = expected.find(key.name);
        EXPECT_EQ(key.read(game.engine().prefs()), it == expected.end() ? 0 : it->second) << key.name;
    }
}

} // namespace
} // namespace tessera
