/*
 * Pins down LocalDateTime from three sides: conversion to and from civil fields, calendar
 * arithmetic, and the ISO text. Expected values are mostly built with at(), so the later tests
 * lean on fromCivil, which the first one checks.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

LocalDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return LocalDateTime::fromCivil({y, mo, d, h, mi, s}); }

TEST(LocalDateTime, CivilFieldsRoundTripAcrossLeapDaysYearEndsAndBeforeTheEpoch) {
    // 2000 is a leap year and 1900 is not, so 1 March 1900 follows a February of 28 days. The 1969
    // and 1900 cases lie before the epoch.
    const CivilTime cases[] = {{1970, 1, 1, 0, 0, 0, 0},    {2024, 2, 29, 23, 59, 59, 999}, {2000, 2, 29, 12, 0, 0, 0},
                               {2026, 12, 31, 23, 59, 59, 0}, {1969, 12, 31, 23, 0, 0, 0},  {1900, 3, 1, 0, 0, 1, 0}};
    for (const CivilTime& c : cases) {
        const CivilTime back = LocalDateTime::fromCivil(c).civil();
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.hour, c.hour);
        EXPECT_EQ(back.minute, c.minute);
        EXPECT_EQ(back.second, c.second);
        EXPECT_EQ(back.millisecond, c.millisecond);
    }
}

TEST(LocalDateTime, DaysAndMidnightsFollowTheCalendar) {
    EXPECT_EQ(at(2026, 12, 31, 22).addDays(1), at(2027, 1, 1, 22));
    EXPECT_EQ(at(2028, 2, 28, 5).addDays(1).dayOfMonth(), 29);
    // One second past midnight less two seconds crosses both the day and the month; 2026 has no 29
    // February.
    EXPECT_EQ(at(2026, 3, 1, 0, 0, 1).addMilliseconds(-2000), at(2026, 2, 28, 23, 59, 59));
    // Before 1970 the midnight must still be the earlier one; rounding towards zero from the epoch
    // would give 21 July.
    EXPECT_EQ(at(1969, 7, 20, 20, 17).date(), at(1969, 7, 20));
    EXPECT_EQ((at(2026, 3, 29) - at(2026, 3, 28)) / LocalDateTime::kDay, 1); // a daylight-saving night is still a day
    // fromCivil carries a thirteenth month into the next January, whereas parseIso refuses a month
    // out of range.
    EXPECT_EQ(LocalDateTime::fromCivil({2026, 13, 1}), at(2027, 1, 1));
}

TEST(LocalDateTime, IsoTextRoundTripsAndLeavesOutMilliseconds) {
    const LocalDateTime t = LocalDateTime::fromCivil({2026, 12, 24, 22, 5, 9, 750});
    EXPECT_EQ(t.isoText(), "2026-12-24T22:05:09");
    // The 750 milliseconds are cut off, not rounded: the second stays 9.
    EXPECT_EQ(LocalDateTime::parseIso(t.isoText()), at(2026, 12, 24, 22, 5, 9));
    EXPECT_EQ(LocalDateTime::parseIso("2024-02-29T00:00:00"), at(2024, 2, 29));
}

TEST(LocalDateTime, OnlyTheIsoFormWithARealDateAndTimeParses) {
    // "+026" has the right length, so it catches a number reader that accepts signs. The last
    // three entries each go one past the largest hour, minute or second.
    const char* bad[] = {"",
                         "24/12/2026 22:00:00",   // a locale's short date
                         "12/24/2026 10:00:00 PM",
                         "2026-12-24 22:00:00",
                         "2026-12-24T22:00:00Z",
                         "2026-12-24T22:00",
                         "+026-12-24T22:00:00",
                         "2026-1x-24T22:00:00",
                         "2026-02-29T00:00:00",   // not a leap year
                         "2026-04-31T00:00:00",
                         "2026-00-10T00:00:00",
                         "2026-12-24T24:00:00",
                         "2026-12-24T23:60:00",
                         "2026-12-24T23:59:60"};
    for (const char* text : bad) EXPECT_FALSE(LocalDateTime::parseIso(text)) << text;
}

} // namespace
} // namespace tessera
