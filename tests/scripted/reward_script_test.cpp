// The real `tessera --headless` binary across days: the script's clock runs on with its
// frames, a claim on one day and the next day's offer show in the dumps. Skipped when the
// executable is not built.
#include "json_reader.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace tessera {
namespace {

namespace fs = std::filesystem;

// Runs the binary once with its clock set a minute before midnight, claims a reward, lets the
// clock pass midnight and then reads back three dumps. They come from one process, so each shows
// the state left by the commands before it. The dumps and the saved preferences are read only
// after the process has ended with code 0. File names in the script are relative, because the
// command first changes into the temp folder.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(RewardScript, AClaimOnOneDayAndTheNextDaysOfferReachTheDumps) {
#ifndef TESSERA_BINARY
    GTEST_SKIP() << "the tessera executable is not built";
#else
    test::TempFolder folder;
    const char* assets = std::getenv("TESSERA_ASSETS");
    if (!assets || !fs::is_directory(assets)) GTEST_SKIP() << "no built game resources";
    // The first dump falls about one second after 23:59:00, so 60 more seconds end just past
    // midnight. The claim has to stay before that last wait, or it would count for the new day.
    const std::string script = "clock 2026-12-24T23:59:00\n"
                               "seconds 0.5\n"
                               "click OpenRewardPanel\n"
                               "seconds 0.5\n"
                               "dump fresh.json\n"
                               "click GetReward1\n"
                               "dump claimed.json\n"
                               "seconds 60\n" // past midnight on the script's own clock
                               "dump next.json\n";
    std::ofstream(folder.file("days.script")) << script;
    const std::string command = "cd " + quoted(folder.path()) + " && " + quoted(TESSERA_BINARY) +
                                " --headless --script days.script --size 1080x1920 --data-dir data --assets " +
                                quoted(assets) + " > /dev/null 2> stderr.txt";
    const int status = std::system(command.c_str());
    // The exit status is checked before any dump is read, so a failed run reports the binary's own
    // stderr and not a JSON error.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(folder.path() / "stderr.txt");

    const test::JsonValue fresh = test::parseJson(readFile(folder.path() / "fresh.json"));
    EXPECT_EQ(fresh["scene"].string(), "Home");
    EXPECT_TRUE(fresh["rewardDay"].isNull());
    // Offers count from 0 while the button names count from 1: offer 0 is claimed with GetReward1.
    EXPECT_EQ(fresh["claimable"].number(), 0);
    EXPECT_TRUE(fresh["rewardPanelOpen"].boolean());
    EXPECT_EQ(fresh["hints"].number(), 10);

    const test::JsonValue claimed = test::parseJson(readFile(folder.path() / "claimed.json"));
    EXPECT_EQ(claimed["rewardDay"].number(), 1);
    // -1 means nothing is left to claim today. The claim added 5 hints, from 10 to 15; after
    // midnight claimable moves on to 1.
    EXPECT_EQ(claimed["claimable"].number(), -1);
    EXPECT_EQ(claimed["hints"].number(), 15);
    EXPECT_EQ(claimed["buckets"].number(), 10);

    const test::JsonValue next = test::parseJson(readFile(folder.path() / "next.json"));
    EXPECT_EQ(next["claimable"].number(), 1);
    // The stored time is the start of the day of the claim, not the minute in which it was made.
    EXPECT_NE(readFile(folder.path() / "data/preferences.txt").find("NextRewardDay\t2026-12-24T00:00:00"), std::string::npos);
#endif
}

} // namespace
} // namespace tessera
