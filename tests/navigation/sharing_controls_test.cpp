// The home screen's share, like and rate buttons, and the gallery's rating question.
#include "navigation_rig.h"

#include "navigation/home.h"
#include "platform/doubles.h"
#include "sharing/sharing.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

// Needs the home scene loaded, because neither the object nor its behaviour is tested for null.
Home& homeOf(Engine& engine) { return *engine.find("Main Camera")->getBehaviour<Home>(); }

// The game with recording doubles in place of the platform services. The doubles are declared
// above the rig because its options take their addresses, and members are destroyed in reverse
// order, so they also outlive the engine that uses them.
struct ControlsRig {
    RecordingShareSheet sheet;
    FakePackages packages;
    FakeSystem system;
    ScriptedReview review;
    RecordingAnalytics analytics;
    NavigationRig rig{options()};

    // AppShared is static and outlives a rig. Clearing it at both ends keeps entries of one test
    // out of the next.
    ControlsRig() { Sharing::AppShared.clear(); }
    ~ControlsRig() { Sharing::AppShared.clear(); }

    HeadlessOptions options() {
        HeadlessOptions o;
        o.services.shareSheet = &sheet;
        o.services.packages = &packages;
        o.services.system = &system;
        o.services.review = &review;
        o.services.analytics = &analytics;
        return o;
    }
    // Matches the whole event text, at any position in the record.
    bool sent(const std::string& event) const {
        for (const auto& e : analytics.events)
            if (e.text == event) return true;
        return false;
    }
    // The globals are set before the load so that the gallery finds them when it starts, and half
    // a second lets the panel come up. A failed assertion here leaves this helper but not the test
    // that called it.
    void openGalleryAsking() {
        GlobalValues::numberofScreenOpen = 1;
        GlobalValues::numberofModelsCompleted = 2;
        GlobalValues::currentCategory = 2;
        GlobalValues::isCameraSelected = false;
        rig.engine.loadScene("Gallery");
        rig.headless.seconds(0.5f);
        ASSERT_TRUE(rig.isShown("ratingPanel"));
    }
};

TEST(HomeSharing, ShareUsSharesTheAppIconWithTheInvitation) {
    ControlsRig x;
    x.rig.startHome();
    ASSERT_TRUE(x.rig.headless.click("shareUs"));
    ASSERT_EQ(x.sheet.shares.size(), 1u);
    EXPECT_TRUE(x.sheet.shares[0].text.starts_with("Explore and release your Inner artist as did I\n"));
    // Starts at 1 by 1, so the width of 32 can only come from the decoded file.
    Texture icon(1, 1);
    ASSERT_TRUE(icon.loadImage(Files::readAllBytes(x.rig.data("screenshot.png"))));
    EXPECT_EQ(icon.width(), 32);
    EXPECT_TRUE(x.sent("ShareEvent"));
}

TEST(HomeSharing, TheFacebookShareOfTheHomeScreenWritesTheFileAndNeedsTheApp) {
    ControlsRig x;
    x.rig.startHome();
    EXPECT_EQ(x.rig.shown("shareUsfb"), nullptr) << "no control for it on a desktop";
    // Called directly, since no button leads here. With no packages installed the picture is still
    // written, but nothing reaches the share sheet and no event is sent.
    homeOf(x.rig.engine).shareUsfb();
    EXPECT_TRUE(Files::exists(x.rig.data("screenshot.png")));
    EXPECT_TRUE(x.sheet.shares.empty());
    EXPECT_FALSE(x.sent("ShareEvent"));
}

TEST(HomeSharing, LikeAndRateOpenTheDeepLinksOnlyWithTheirApps) {
    ControlsRig x;
    x.system.info.identifier = "studio.tessera.game";
    x.rig.startHome();
    x.rig.headless.click("likeUs");
    x.rig.headless.click("rateUs");
    // Changed after the home screen started, so the clicks below pass only if the packages are
    // asked for at click time. The addresses then come in click order: 0 and 1 are like and rate
    // on the web, 2 and 3 the same two in their apps.
    x.packages.installed = {"com.facebook.katana", "com.google.market"};
    x.rig.headless.click("likeUs");
    x.rig.headless.click("rateUs");
    ASSERT_EQ(x.system.openedUrls.size(), 4u);
    EXPECT_TRUE(x.system.openedUrls[0].starts_with("https://"));
    EXPECT_TRUE(x.system.openedUrls[1].starts_with("https://"));
    EXPECT_TRUE(x.system.openedUrls[1].ends_with("id=studio.tessera.game"));
    EXPECT_TRUE(x.system.openedUrls[2].starts_with("fb://page/"));
    EXPECT_EQ(x.system.openedUrls[3], "market://details?id=studio.tessera.game");
    EXPECT_TRUE(x.sent("RateUsEvent"));
}

// The review is held open so the test can look between the click and the answer. The stored 1 must
// be there while the request still waits, so quitting in the middle does not lose the player's
// yes.
TEST(GalleryRatingPanel, AYesIsStoredBeforeTheReviewFlowEndsAndAFailedFlowOpensTheStore) {
    ControlsRig x;
    x.review.answerAtOnce = false;
    x.review.requestError = 3;
    x.openGalleryAsking();
    ASSERT_TRUE(x.rig.headless.click("yesRating"));
    EXPECT_EQ(x.rig.engine.prefs().getInt("remindLater", 0), 1);
    EXPECT_TRUE(x.review.waiting());
    EXPECT_TRUE(x.system.openedUrls.empty());
    x.review.finishPending();
    x.rig.headless.frame();
    ASSERT_EQ(x.system.openedUrls.size(), 1u);
    EXPECT_NE(x.system.openedUrls[0].find("details?id="), std::string::npos);
    // A failed request ends the flow before anything is launched, and the store page takes its
    // place.
    EXPECT_EQ(x.review.launches, 0);
    x.rig.headless.seconds(0.5f);
    EXPECT_FALSE(x.rig.isShown("ratingPanel"));
}

TEST(GalleryRatingPanel, AFlowThatRunsWithoutErrorOpensNothingAndAFailedLaunchOpensTheStore) {
    // A new rig for each pass starts the counts at zero. Both passes launch once; error 0 leaves
    // no address opened, error 1 leaves one.
    for (int launchError : {0, 1}) {
        ControlsRig x;
        x.review.launchError = launchError;
        x.openGalleryAsking();
        x.rig.headless.click("yesRating");
        x.rig.headless.seconds(0.1f);
        EXPECT_EQ(x.review.launches, 1);
        EXPECT_EQ(x.system.openedUrls.size(), launchError ? 1u : 0u);
    }
}

TEST(GalleryRatingPanel, ANoClosesTheQuestionAndStoresNothing) {
    ControlsRig x;
    x.openGalleryAsking();
    ASSERT_TRUE(x.rig.headless.click("noRating"));
    x.rig.headless.seconds(0.5f);
    EXPECT_FALSE(x.rig.isShown("ratingPanel"));
    // The default of 0 also covers a missing key, so this rules out the 1 that a yes stores.
    EXPECT_EQ(x.rig.engine.prefs().getInt("remindLater", 0), 0);
    EXPECT_EQ(x.review.requests, 0);
}

} // namespace
} // namespace tessera::testing
