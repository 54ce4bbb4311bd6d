/*
 * Checks which rate and like links come out for a scripted set of installed packages. Each rate
 * case builds its own rig, so its record of package lookups starts empty and can be compared as a
 * whole. The like test keeps one rig and changes the installed set between calls, so the link has
 * to follow the current set.
 */
#include "sharing/most_used_method.h"

#include "platform/doubles.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tessera {
namespace {

struct LinkRig {
    // Both doubles stand above headless because options() runs during its initialisation, writes
    // to system and passes on their addresses. Members are destroyed in reverse, so the engine
    // also goes before them.
    FakePackages packages;
    FakeSystem system;
    Headless headless{options()};

    HeadlessOptions options() {
        system.info.identifier = "studio.tessera.game";
        HeadlessOptions o;
        o.services.packages = &packages;
        o.services.system = &system;
        return o;
    }
};

struct RateCase {
    std::set<std::string> installed;
    bool deepLink;
    std::vector<std::string> asked; // the store packages looked up, in order
};

TEST(MostUsedMethod, TheRateLinkIsTheStoreDeepLinkOnlyWithAStoreAppOfExactlyThatIdentifier) {
    const std::string vending = "com.android.vending", market = "com.google.market";
    // The lookups stop at the first hit: with both stores installed only vending is asked about,
    // while with market alone both are asked, vending first.
    const RateCase cases[] = {
        {{vending}, true, {vending}},
        {{market}, true, {vending, market}},
        {{vending, market}, true, {vending}},
        {{}, false, {vending, market}},
        {{"com.android.vending.beta", "com.google.marketplace"}, false, {vending, market}},
        {{"com.facebook.katana"}, false, {vending, market}},
    };
    for (const auto& c : cases) {
        LinkRig rig;
        rig.packages.installed = c.installed;
        const std::string link = MostUsedMethod::Instance().getRateUsLink(rig.headless.engine());
        EXPECT_EQ(link, c.deepLink ? "market://details?id=studio.tessera.game"
                                   : "https://play.google.com/store/apps/details?id=studio.tessera.game")
            << c.installed.size();
        EXPECT_EQ(rig.packages.asked, c.asked);
    }
}

TEST(MostUsedMethod, TheLikeLinkOpensTheSocialAppOnlyWhenItIsInstalled) {
    LinkRig rig;
    const MostUsedMethod& links = MostUsedMethod::Instance();
    EXPECT_EQ(links.getlikeUsLink(rig.headless.engine()), links.facebook);
    // The installed name starts with the app's identifier but is longer, so a prefix match would
    // wrongly give the app link.
    rig.packages.installed = {"com.facebook.katana.lite"};
    EXPECT_EQ(links.getlikeUsLink(rig.headless.engine()), links.facebook);
    rig.packages.installed = {"com.facebook.katana"};
    EXPECT_EQ(links.getlikeUsLink(rig.headless.engine()), "fb://page/" + MostUsedMethod::addresses.socialPageId);
}

} // namespace
} // namespace tessera
