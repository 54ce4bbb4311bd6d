/*
 * Checks the daily reward through the home screen: a rig holds the clock, the preference store and
 * the panel, and each test sets a date, opens the panel, claims, and reads back the buttons and
 * stored values. Two values carry the state between days: RewardDay, the streak, which is also the
 * index of the next button, and NextRewardDay, the midnight of the day of the last claim. The
 * streak goes on, waits or starts over by comparing calendar days, not elapsed hours.
 */
#include "rewards_rig.h"
#include "state/store_keys.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

TEST(DailyReward, AFreshStoreOffersDayOneAndStoresNothingUntilTheFirstClaim) {
    HomeRewardRig rig;
    EXPECT_TRUE(rig.engine.find("dot")) << "the gift button says a day is waiting";
    rig.open();
    EXPECT_EQ(rig.clickableCount(), 1);
    EXPECT_TRUE(rig.clickable(0));
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(rig.markedClaimed(i)) << i;
        EXPECT_TRUE(rig.grantShown(i)) << i;
    }
    EXPECT_EQ(rig.day(0).image->sprite, rig.reward().currentDaySprite);
    EXPECT_FALSE(rig.engine.prefs().hasKey("RewardDay"));
    EXPECT_FALSE(rig.engine.prefs().hasKey("NextRewardDay"));
    // Stops the test here if there is no event, since the next lines index the list.
    ASSERT_EQ(rig.analytics.events.size(), 1u);
    EXPECT_EQ(rig.analytics.events[0].text, "DailyRewardEvent");
    EXPECT_EQ(rig.analytics.events[0].value, 0.0f);
}

TEST(DailyReward, AClaimAddsItsGrantToItsCountAndStoresTheStreakAtTodaysMidnight) {
    struct Case {
        RewardType type;
        int amount;
        const char* key;
        int expected;
    };
    // Both counts start at 10, so 10 + 5 = 15 hints and 10 + 3 = 13 buckets.
    const Case cases[] = {{RewardType::Hints, 5, "numberofHint", 15}, {RewardType::PaintBuckets, 3, "numberofBucketPaint", 13}};
    for (const Case& c : cases) {
        HomeRewardRig rig;
        rig.clock.set(localTime(2026, 12, 24, 22, 15, 30));
        // The grant is overwritten before the panel opens, so the expected sums do not depend on
        // the amounts the scene gives.
        RewardInfo& info = *rig.day(0).getBehaviour<RewardInfo>();
        info.rewardType = c.type;
        info.amount = c.amount;
        rig.open();
        rig.claim(0);
        EXPECT_EQ(rig.stored(c.key, -1), c.expected) << c.key;
        // The count that was not granted must stay at 10.
        EXPECT_EQ(rig.stored(c.type == RewardType::Hints ? "numberofBucketPaint" : "numberofHint", 10), 10);
        EXPECT_EQ(rig.stored("RewardDay", -1), 1);
        EXPECT_EQ(rig.engine.prefs().getString("NextRewardDay"), "2026-12-24T00:00:00");
        EXPECT_TRUE(rig.markedClaimed(0));
        EXPECT_FALSE(rig.grantShown(0));
        EXPECT_EQ(rig.day(0).image->sprite, rig.reward().PreviousDaySprite);
        EXPECT_EQ(rig.clickableCount(), 0);
        EXPECT_TRUE(rig.home().rewardpanel->activeSelf()) << "the panel stays open";
        EXPECT_FALSE(rig.engine.find("dot"));
    }
}

TEST(DailyReward, ReopeningOnTheDayOfAClaimOffersNothingAndShowsTheClaimedDays) {
    HomeRewardRig rig;
    rig.claimOn(localTime(2026, 12, 23, 9));
    rig.claimOn(localTime(2026, 12, 24, 9));
    // The last second of the day of the second claim, so still nothing new to offer.
    rig.clock.set(localTime(2026, 12, 24, 23, 59, 59));
    rig.open();
    EXPECT_EQ(rig.clickableCount(), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(rig.markedClaimed(i));
        EXPECT_EQ(rig.day(i).image->sprite, rig.reward().PreviousDaySprite);
        EXPECT_EQ(rig.day(i).child(0)->child(0)->outline->colour, rig.reward().color1);
    }
    EXPECT_FALSE(rig.markedClaimed(2));
    // -1 means that no day can be claimed.
    EXPECT_EQ(rig.reward().CurrentDay(), -1);
}

TEST(DailyReward, TheNextCalendarDayOffersTheNextButtonWhateverTheHour) {
    // These are 00:00:01, 12:00:00 and 23:59:59. The claim was made at 23:59:59 the day before, so
    // the first case comes only two seconds after it and still counts as a new day.
    for (int secondOfDay : {1, 12 * 3600, 24 * 3600 - 1}) {
        HomeRewardRig rig;
        rig.claimOn(localTime(2026, 12, 24, 23, 59, 59));
        rig.clock.set(localTime(2026, 12, 25).addMilliseconds(secondOfDay * LocalDateTime::kSecond));
        rig.open();
        EXPECT_TRUE(rig.clickable(1)) << secondOfDay;
        EXPECT_EQ(rig.clickableCount(), 1);
        EXPECT_EQ(rig.reward().K, 1);
        EXPECT_TRUE(rig.markedClaimed(0));
    }
}

TEST(DailyReward, TwoDaysOrMoreAfterTheLastClaimTheStreakIsResetOnShowingClaimOrNot) {
    // A gap of 2 is the smallest that breaks the streak: claimed on the 22nd, opened on the 24th,
    // the 23rd missed.
    for (int gap : {2, 3, 40}) {
        HomeRewardRig rig;
        rig.claimOn(localTime(2026, 12, 20, 8));
        rig.claimOn(localTime(2026, 12, 21, 8));
        rig.claimOn(localTime(2026, 12, 22, 8));
        ASSERT_EQ(rig.stored("RewardDay", -1), 3);
        rig.clock.set(localTime(2026, 12, 22, 8).addDays(gap));
        rig.open();
        // No claim has been made since opening, so showing the panel is what wrote the 0.
        EXPECT_EQ(rig.stored("RewardDay", -1), 0) << gap;
        EXPECT_TRUE(rig.clickable(0));
        EXPECT_EQ(rig.clickableCount(), 1);
        for (int i = 0; i < 7; ++i) EXPECT_FALSE(rig.markedClaimed(i)) << i;
        // Days past the streak keep the look they last had; only their marks switch.
        EXPECT_EQ(rig.day(1).image->sprite, rig.reward().PreviousDaySprite);
        EXPECT_EQ(rig.day(2).child(0)->child(1)->outline->colour, rig.reward().color1);
        EXPECT_TRUE(rig.grantShown(2));
    }
}

TEST(DailyReward, TheSeventhClaimStartsTheRowAgainTheNextDay) {
    HomeRewardRig rig;
    int hints = 10, buckets = 10;
    for (int day = 0; day < 7; ++day) {
        // Sums the grants as the scene defines them, so the totals below hold for whatever amounts
        // and kinds it uses.
        const RewardInfo& info = *rig.day(day).getBehaviour<RewardInfo>();
        (info.rewardType == RewardType::Hints ? hints : buckets) += info.amount;
        rig.claimOn(localTime(2026, 12, 1 + day, 18));
    }
    // The seventh claim wraps the streak to 0 and does not store 7.
    EXPECT_EQ(rig.stored("RewardDay", -1), 0);
    EXPECT_EQ(rig.stored("numberofHint", -1), hints);
    EXPECT_EQ(rig.stored("numberofBucketPaint", -1), buckets);
    EXPECT_GT(rig.day(6).getBehaviour<RewardInfo>()->amount, rig.day(0).getBehaviour<RewardInfo>()->amount);

    rig.open(); // the same day: nothing to claim and, the streak being 0, nothing claimed
    EXPECT_EQ(rig.clickableCount(), 0);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(rig.markedClaimed(i)) << i;
    rig.close();
    // Only 13 hours after the claim at 18:00 on the 7th, but the next calendar day.
    rig.clock.set(localTime(2026, 12, 8, 7));
    rig.open();
    EXPECT_TRUE(rig.clickable(0));
}

TEST(DailyReward, ADeviceDateBeforeTheLastClaimOffersNothingUntilADayAfterIt) {
    HomeRewardRig rig;
    rig.claimOn(localTime(2026, 12, 24, 12));
    // Four days back, nearly a year back, and earlier on the day of the claim. The second date
    // would look like the next day if only month and day were compared, and the third equals the
    // stored midnight exactly.
    for (LocalDateTime when : {localTime(2026, 12, 20, 12), localTime(2025, 12, 25, 12), localTime(2026, 12, 24, 0)}) {
        rig.clock.set(when);
        rig.open();
        EXPECT_EQ(rig.clickableCount(), 0) << when.isoText();
        EXPECT_EQ(rig.stored("RewardDay", -1), 1) << "going back in time does not break the streak";
        rig.close();
    }
    rig.clock.set(localTime(2026, 12, 25, 0, 0, 1));
    rig.open();
    // The streak of 1 survived the earlier dates, so the second button is on offer, not the first.
    EXPECT_TRUE(rig.clickable(1));
}

TEST(DailyReward, AnUnreadableLastClaimReadsAsUnsetWithOneLogLine) {
    LogCapture log;
    HomeRewardRig rig;
    rig.engine.prefs().setInt("RewardDay", 3);
    // The stored form is like 2026-12-24T00:00:00, so this text cannot be read as a date.
    rig.engine.prefs().setString("NextRewardDay", "12/23/2026 12:00:00 AM");
    rig.headless.seconds(1); // the gift button's dot reads it every frame
    rig.open();
    EXPECT_TRUE(rig.clickable(3)) << "unset means yesterday: the streak goes on";
    rig.claim(3);
    // The claim replaces the unreadable text with a valid date, here the day the rig's clock
    // starts on.
    EXPECT_EQ(rig.engine.prefs().getString("NextRewardDay"), "2026-12-24T00:00:00");
    int lines = 0;
    for (const auto& line : log.lines) lines += line.find("NextRewardDay") != std::string::npos;
    // The value was read on many frames, at opening and at the claim, yet it may be reported only
    // once.
    EXPECT_EQ(lines, 1);
}

TEST(DailyReward, ADamagedStreakCountReadsAsZero) {
    // A valid streak is 0 to 6, as the seventh claim wraps to 0. These are the first value past
    // the end, one far past it and a negative one.
    for (int stored : {7, 42, -1}) {
        HomeRewardRig rig;
        rig.engine.prefs().setInt("RewardDay", stored);
        rig.open();
        EXPECT_TRUE(rig.clickable(0)) << stored;
        EXPECT_EQ(rig.clickableCount(), 1);
        rig.claim(0);
        // The claim counts from the repaired 0, so 1 is stored whatever was there before.
        EXPECT_EQ(rig.stored("RewardDay", -9), 1);
    }
}

TEST(DailyReward, OnlyTheClaimableButtonClaimsAndOnlyOnce) {
    HomeRewardRig rig;
    rig.open();
    rig.claim(3); // not clickable: the press does nothing
    rig.claim(0);
    rig.claim(0);
    // Calls the claim directly after day one is taken, which must change nothing either.
    rig.reward().GetReward(); // no button pressed
    EXPECT_EQ(rig.stored("RewardDay", -1), 1);
    // 10 + 5 from a single claim; a second one would show as 20.
    EXPECT_EQ(rig.stored("numberofHint", -1), 15);
}

TEST(DailyReward, TheCloseButtonShrinksThePanelAwayAndTheDotComesBackTheNextDay) {
    HomeRewardRig rig;
    rig.claimOn(localTime(2026, 12, 24, 10));
    // The rig's claimOn has closed the panel again by the time it returns.
    EXPECT_FALSE(rig.home().rewardpanel->activeSelf());
    EXPECT_FALSE(rig.engine.find("dot"));
    rig.clock.advanceDays(1);
    // The dot is updated by a frame, so moving the clock alone does not bring it back.
    rig.headless.frame();
    EXPECT_TRUE(rig.engine.find("dot"));
}

TEST(DailyReward, TheBackKeyAsksToQuitOverTheOpenPanel) {
    HomeRewardRig rig;
    rig.open();
    rig.headless.backKey();
    GameObject* exitPanel = rig.home().exitPanel;
    EXPECT_TRUE(exitPanel->activeSelf());
    EXPECT_TRUE(rig.home().rewardpanel->activeSelf()) << "the reward panel does not count for the back key";
    // Both panels are active, so only their order among the siblings decides which one covers the
    // other.
    EXPECT_GT(exitPanel->siblingIndex(), rig.home().rewardpanel->siblingIndex()) << "the question is drawn on top";
}

} // namespace
} // namespace tessera::testing
