/*
 * Checks the two halves of a stored claim time: the text of a countdown made from milliseconds,
 * and a time written to preferences and read back. Reading must survive a missing key, a text in
 * another form and a value of another type by giving the caller's fallback.
 */
#include "rewards/stored_time.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

TEST(Countdown, ShowsHoursMinutesAndSecondsLeftRoundedDown) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    // Part seconds are dropped, so 59,999 ms reads 00:00:59. Negative time stops at zero, and
    // hours run on past 24 instead of wrapping.
    const Case cases[] = {{23 * LocalDateTime::kHour, "23:00:00"},
                          {LocalDateTime::kDay - 1, "23:59:59"},
                          {59'999, "00:00:59"},
                          {0, "00:00:00"},
                          {-5000, "00:00:00"},
                          // A day or more: the moment of the claim, or a device clock set back.
                          {LocalDateTime::kDay, "24:00:00"},
                          {LocalDateTime::kDay + 2 * LocalDateTime::kHour + 3 * LocalDateTime::kMinute + 4000, "26:03:04"}};
    for (const Case& c : cases) EXPECT_EQ(countdownText(c.ms), c.text) << c.ms;
}

TEST(StoredTime, ReadsBackWhatItWroteAndAnythingElseAsTheFallbackWithOneLogLine) {
    TempFolder folder;
    Preferences prefs(folder / "preferences.txt");
    const LocalDateTime fallback = LocalDateTime::fromCivil({2026, 1, 1});
    const LocalDateTime claim = LocalDateTime::fromCivil({2026, 12, 24, 22, 0, 0});
    EXPECT_EQ(readStoredTime(prefs, "lastRewardTime", fallback), fallback);

    writeStoredTime(prefs, "lastRewardTime", claim);
    EXPECT_EQ(prefs.getString("lastRewardTime"), "2026-12-24T22:00:00");
    EXPECT_EQ(readStoredTime(prefs, "lastRewardTime", fallback), claim);

    LogCapture log;
    prefs.setString("lastRewardTime", "24.12.2026 22:00:00"); // another locale's text
    // Three reads of the same bad text add one line together, and the integer stored afterwards
    // adds the second.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(readStoredTime(prefs, "lastRewardTime", fallback), fallback);
    prefs.setInt("lastRewardTime", 7);
    EXPECT_EQ(readStoredTime(prefs, "lastRewardTime", fallback), fallback);
    // An ASSERT, because the next line indexes into the list.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("24.12.2026 22:00:00"), std::string::npos);
    EXPECT_EQ(prefs.getInt("lastRewardTime"), 7); // reading never rewrites what is stored
}

} // namespace
} // namespace tessera::testing
