// The invite reward on the colouring screen: a share reported as done grants 4 hints and
// 2 paint buckets once a calendar day, with a countdown to 24 hours after the claim.
#include "colouring/screen_rig.h"
#include "engine/files.h"
#include "platform/doubles.h"
#include "rewards/invite.h"
#include "rewards_rig.h"
#include "sharing/sharing.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

// Members are built in the order they stand here, so the clock, the share sheet and the analytics
// exist before the engine inside rig receives pointers to them, and they are destroyed after it.
// Keep rig below them.
struct InviteRig {
    ScriptedClock clock{localTime(2026, 12, 24, 22)};
    RecordingShareSheet sheet;
    RecordingAnalytics analytics;
    ScreenRig rig{options()};
    Engine& engine = rig.engine;

    InviteRig() {
        // AppShared is static and outlives a rig, so a handler left by an earlier test would
        // answer this test's shares. It is emptied at both ends of a rig's life.
        Sharing::AppShared.clear();
        rig.builtIn(0, 0, leavingPicture(), greyOf(4, 3));
    }
    ~InviteRig() { Sharing::AppShared.clear(); }

    // Runs while rig is being initialised, so it may use just the members declared above rig.
    HeadlessOptions options() {
        HeadlessOptions o;
        o.services.shareSheet = &sheet;
        o.services.analytics = &analytics;
        o.services.clock = &clock;
        return o;
    }
    InviteRig& open() {
        rig.open();
        return *this;
    }
    Invite& invite() const { return *engine.find("Main Camera")->getBehaviour<Invite>(); }
    bool buttonEnabled() const { return invite().inviteBtn->button->interactable; }
    // An empty string stands for a hidden timer. activeInHierarchy also counts a timer as hidden
    // when one of its parents is switched off.
    std::string countdown() const {
        return invite().timerHolder->activeInHierarchy() ? invite().inviteHolderText->text : "";
    }
    // A failed ASSERT leaves this helper, not the calling test, which goes on with its next line.
    void tapInvite() { ASSERT_TRUE(rig.clickNamed("RewardOnInvite")); }
    // Moves the clock and lets the screen run its check.
    void at(LocalDateTime when) {
        // The clock has to move before the frame, because the check in that frame reads the time.
        clock.set(when);
        rig.headless.frame();
    }
    // The fallback of -1 sets a missing key apart from a stored count. Tests that expect no grant
    // pass the starting value instead, so an unwritten key and an unchanged one both pass.
    int stored(const char* key, int fallback = -1) const { return engine.prefs().getInt(key, fallback); }
    int inviteEvents() const {
        int n = 0;
        for (const auto& e : analytics.events) n += e.text == "InviteFriendEvent" && e.value == 0.0f;
        return n;
    }
};

TEST(Invite, ACompletedShareOfTheInvitationGrantsFourHintsAndTwoBucketsOnce) {
    InviteRig x;
    x.open();
    EXPECT_EQ(x.countdown(), "");
    EXPECT_TRUE(x.buttonEnabled());
    x.tapInvite();
    x.rig.headless.frame();
    ASSERT_EQ(x.sheet.shares.size(), 1u);
    EXPECT_EQ(x.sheet.shares[0].filePath, x.rig.data("screenshot.png"));
    // rfind from position 0 can match just at the start, so a result of 0 means the text begins
    // with this sentence.
    EXPECT_EQ(x.sheet.shares[0].text.rfind("Explore and release your Inner artist as did I\n", 0), 0u);
    EXPECT_EQ(decoded(Files::readAllBytes(x.rig.data("screenshot.png"))).width(), x.invite().icon->width());

    // Both counters start at 10, so the grant gives 10 + 4 = 14 hints and 10 + 2 = 12 buckets.
    EXPECT_EQ(x.stored("numberofHint"), 14);
    EXPECT_EQ(x.stored("numberofBucketPaint"), 12);
    EXPECT_EQ(x.stored("InviteStatus"), 1);
    // The stored date is the day of the month alone, which is why a claim from an earlier month
    // can look like one from today.
    EXPECT_EQ(x.stored("RewardDate"), 24);
    EXPECT_EQ(x.rig.gm->hintText->text, "14") << "the screen's counters follow";
    EXPECT_FALSE(x.buttonEnabled());
    EXPECT_EQ(x.countdown(), "24:00:00") << "checked at the very moment of the claim";
    x.at(x.clock.now().addMilliseconds(LocalDateTime::kSecond));
    EXPECT_EQ(x.countdown(), "23:59:59");

    x.rig.gm->share(); // a later completed share, of the picture: the handler is gone
    x.rig.headless.frames(3);
    // The second share did take place, so the unchanged 14 below comes from the missing handler
    // and not from a share that failed to start.
    EXPECT_EQ(x.sheet.shares.size(), 2u);
    EXPECT_EQ(x.stored("numberofHint"), 14);
    EXPECT_EQ(x.inviteEvents(), 1);
}

TEST(Invite, ACancelledShareGrantsNothingAndTheNextCompletedShareOnTheScreenGrantsTheReward) {
    InviteRig x;
    x.open();
    // The answer stays in force for later shares until the test sets another one.
    x.sheet.answer = ShareResult::NotShared;
    x.tapInvite();
    x.rig.headless.frame();
    EXPECT_EQ(x.stored("numberofHint", 10), 10);
    EXPECT_EQ(x.stored("InviteStatus", 0), 0);
    EXPECT_TRUE(x.buttonEnabled());
    EXPECT_EQ(Sharing::AppShared.size(), 1) << "still registered";

    x.sheet.answer = ShareResult::Shared;
    // This shares the picture and not the invitation, yet the handler left by the cancelled tap
    // answers it and grants 4 hints and 2 buckets.
    x.rig.gm->share();
    x.rig.headless.frames(3);
    EXPECT_EQ(x.stored("numberofHint"), 14);
    EXPECT_EQ(x.stored("numberofBucketPaint"), 12);
    EXPECT_EQ(x.stored("InviteStatus"), 1);
}

TEST(Invite, EveryTapSendsItsEventAndAClaimedTapOnlyChecksTheStatus) {
    InviteRig x;
    x.open();
    x.sheet.answer = ShareResult::NotShared;
    x.tapInvite();
    x.tapInvite();
    x.sheet.answer = ShareResult::Shared;
    x.tapInvite();
    EXPECT_EQ(x.inviteEvents(), 3);
    // Calling the handler directly does not depend on the button still taking clicks.
    x.invite().RewardOnInvite(nullptr); // claimed: no share, no grant
    EXPECT_EQ(x.inviteEvents(), 4);
    EXPECT_EQ(x.sheet.shares.size(), 3u);
    // 14, and not 18 or 22, shows that the two cancelled taps did not add grants of their own to
    // the third.
    EXPECT_EQ(x.stored("numberofHint"), 14);
}

TEST(Invite, TheCountdownRunsToADayAfterTheClaimAndTheClaimEndsAtMidnight) {
    InviteRig x;
    x.open();
    x.invite().ClaimReward(); // at 22:00:00
    EXPECT_EQ(x.engine.prefs().getString("lastRewardTime"), "2026-12-24T22:00:00");
    // The claim runs out at 22:00 on the 25th, which is 23 hours from here.
    x.at(localTime(2026, 12, 24, 23));
    EXPECT_EQ(x.countdown(), "23:00:00");
    // At 23:59:59.5 there are 22:00:00.5 left, and the half second is rounded down.
    x.at(localTime(2026, 12, 24, 23, 59, 59, 0).addMilliseconds(500));
    EXPECT_EQ(x.countdown(), "22:00:00");
    EXPECT_FALSE(x.buttonEnabled());

    // One second past midnight the day number turns from 24 to 25, which ends the claim with
    // 21:59:59 still to run.
    x.at(localTime(2026, 12, 25, 0, 0, 1));
    EXPECT_EQ(x.countdown(), "") << "hidden though hours were left";
    EXPECT_EQ(x.stored("InviteStatus"), 0);
    EXPECT_FALSE(x.buttonEnabled()) << "enabled again only by a new screen";
    EXPECT_EQ(x.engine.prefs().getString("lastRewardTime"), "2026-12-25T00:00:01");
}

TEST(Invite, ReopeningTheScreenOnTheDayOfAClaimCountsDownFromTheStoredTime) {
    InviteRig x;
    x.open();
    x.invite().ClaimReward(); // 22:00
    // No frame runs between this and the scene change, so the first check at 23:30 is made by the
    // newly opened screen. 24 hours less the hour and a half gone by leaves 22:30:00.
    x.clock.set(localTime(2026, 12, 24, 23, 30));
    x.engine.loadScene("Gallery");
    x.open();
    EXPECT_EQ(x.countdown(), "22:30:00");
    EXPECT_FALSE(x.buttonEnabled());
}

TEST(Invite, AClaimOnTheSameDayOfAnEarlierMonthStaysClaimedWithTheButtonOnButGrantsNothing) {
    InviteRig x;
    // The preferences are filled before the screen opens, so its first check finds them. The day
    // number 24 matches today, while the stored time lies 30 days back: the status stays claimed
    // although the countdown is used up.
    x.engine.prefs().setInt("InviteStatus", 1);
    x.engine.prefs().setInt("RewardDate", 24);
    x.engine.prefs().setString("lastRewardTime", "2026-11-24T09:00:00");
    x.open();
    EXPECT_EQ(x.stored("InviteStatus"), 1);
    EXPECT_TRUE(x.buttonEnabled()) << "the 24 hours are over";
    EXPECT_EQ(x.countdown(), "00:00:00") << "shown, with nothing left to count";
    // The button takes the tap, but the stored status of 1 stops it before a share sheet opens.
    x.tapInvite();
    EXPECT_TRUE(x.sheet.shares.empty());
    EXPECT_EQ(x.stored("numberofHint", 10), 10);
}

TEST(Invite, AShareThatEndsAfterTheScreenWasLeftGrantsNothing) {
    InviteRig x;
    x.open();
    // Holds the share open until finishPending, so that its answer can arrive after the scene has
    // changed.
    x.sheet.answerAtOnce = false;
    x.tapInvite();
    x.rig.headless.frame();
    // Without an open sheet the late answer below would prove nothing.
    ASSERT_TRUE(x.sheet.isOpen());
    x.engine.loadScene("Gallery");
    x.sheet.finishPending(ShareResult::Shared);
    EXPECT_EQ(x.stored("numberofHint", 10), 10);
    EXPECT_EQ(x.stored("numberofBucketPaint", 10), 10);
    EXPECT_EQ(x.stored("InviteStatus", 0), 0);
    EXPECT_TRUE(Sharing::AppShared.empty());
}

TEST(Invite, AnUnreadableStoredTimeReadsAsTwoDaysAgoWithOneLogLine) {
    // Capturing starts before the rig exists, so lines logged while the screen opens are included.
    LogCapture log;
    InviteRig x;
    x.engine.prefs().setInt("InviteStatus", 1);
    x.engine.prefs().setInt("RewardDate", 24);
    x.engine.prefs().setString("lastRewardTime", "24/12/2026 21:00:00");
    x.open();
    EXPECT_TRUE(x.buttonEnabled()) << "no claim time to count down from";
    int lines = 0;
    for (const auto& line : log.lines) lines += line.find("lastRewardTime") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// While available the check rewrites the stored time every frame; the store takes it in
// memory and writes its file at most once a second, not once a frame.
TEST(Invite, TheTimeRewrittenEveryFrameReachesTheDiskAtMostOnceASecond) {
    InviteRig x;
    x.open();
    const std::string file = x.rig.data("preferences.txt");
    std::vector<std::uint8_t> last = Files::readAllBytes(file);
    int writes = 0;
    for (int frame = 0; frame < 600; ++frame) { // ten seconds of frames
        // The scripted clock runs 600 seconds here while the frames cover ten. The limit on writes
        // follows frame time, or there would be far more than eleven of them.
        x.clock.advanceSeconds(1); // a new text every frame
        x.rig.headless.frame();
        EXPECT_EQ(x.engine.prefs().getString("lastRewardTime"), x.clock.now().isoText());
        std::vector<std::uint8_t> now = Files::readAllBytes(file);
        // A write is noticed by changed bytes, so each frame needs a different text for none to be
        // missed.
        if (now != last) ++writes;
        last = std::move(now);
    }
    // One write a second makes ten, with one to spare either way for where the first falls.
    EXPECT_GE(writes, 9);
    EXPECT_LE(writes, 11);
}

} // namespace
} // namespace tessera::testing
