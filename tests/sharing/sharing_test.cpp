/*
 * Exercises sharing from the request to the handlers: a picture is passed in or captured from the
 * screen, written to the data folder and handed to the recording sheet, whose result decides
 * whether the registered handlers run. Those handlers live in a static list, separate from any
 * Sharing object, so a result can arrive after the screen has gone. Tests that need to act between
 * the opening of the sheet and its answer turn answerAtOnce off and finish the share themselves.
 */
#include "sharing_rig.h"

#include "engine/files.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tessera {
namespace {

bool logged(const testing::LogCapture& log, const std::string& part) {
    for (const auto& line : log.lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TextureRef picture(int w, int h, Colour c = {1, 0, 0, 1}) {
    auto t = makeTexture(w, h);
    t->fill(c);
    return t;
}

TEST(Sharing, APictureIsWrittenAsTheShareFileBeforeTheSheetOpensWithTheInvitation) {
    SharingRig rig;
    rig.sheet.answerAtOnce = false;
    rig.system.info.productName = "Tessera";
    rig.system.info.identifier = "studio.tessera.game";
    // A stale file of the same name holds text that is not a PNG, so the decoding below succeeds
    // only if the share has overwritten it.
    Files::writeText(rig.data("screenshot.png"), "an older share");
    rig.share->ShareScreenshotWithText(picture(32, 32), false);

    ASSERT_EQ(rig.sheet.shares.size(), 1u) << "the file is there at once, so the sheet opens at once";
    const ShareContent& sent = rig.sheet.shares[0];
    EXPECT_EQ(sent.filePath, rig.data("screenshot.png"));
    EXPECT_EQ(sent.subject, "Tessera");
    EXPECT_EQ(sent.text, "Explore and release your Inner artist as did I\n"
                         "https://play.google.com/store/apps/details?id=studio.tessera.game\n");
    EXPECT_TRUE(sent.targetPackage.empty());
    // It starts at one pixel, so a width of 32 can only come from the decoded file.
    Texture written(1, 1);
    ASSERT_TRUE(written.loadImage(Files::readAllBytes(sent.filePath)));
    EXPECT_EQ(written.width(), 32);
    EXPECT_EQ(rig.share->url, "https://play.google.com/store/apps/details?id=studio.tessera.game");
}

TEST(Sharing, WithoutAPictureTheShareWaitsForTheScreenCapture) {
    SharingRig rig;
    rig.share->ShareScreenshotWithText(nullptr, false);
    rig.headless.seconds(0.5f);
    EXPECT_TRUE(rig.sheet.shares.empty());
    // Half a second of frames has passed without a picture, and the waiting share must have asked
    // for one capture, not one per look.
    ASSERT_EQ(rig.capture.pending(), 1);
    rig.capture.deliver(picture(54, 96));
    EXPECT_TRUE(rig.sheet.shares.empty()) << "the routine looks again only after its 0.05 s wait";
    // This steps 6 frames of 1/60 s, which is longer than the 0.05 s wait, so the routine gets its
    // next look at the file.
    rig.headless.seconds(0.1f);
    ASSERT_EQ(rig.sheet.shares.size(), 1u);
    EXPECT_EQ(rig.sheet.shares[0].filePath, rig.data("screenshot.png"));
}

TEST(Sharing, ACompletedShareRunsTheHandlerOnceAndASecondRunsNothing) {
    SharingRig rig;
    int runs = 0;
    Sharing::AppShared.add([&runs] { ++runs; });
    rig.share->ShareScreenshotWithText(picture(4, 4), false);
    // The double answers inside the share call, so the count can be read without stepping a frame.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Sharing::AppShared.empty());
    rig.share->ShareScreenshotWithText(picture(4, 4), false);
    EXPECT_EQ(runs, 1);
}

TEST(Sharing, OnlyASharedResultRunsTheHandlersAndTheOthersKeepThem) {
    SharingRig rig;
    rig.sheet.answerAtOnce = false;
    std::vector<int> order;
    Sharing::AppShared.add([&order] { order.push_back(1); });
    Sharing::AppShared.add([&order] { order.push_back(2); });
    // The same two handlers go through both unsuccessful results, so this also shows that neither
    // result consumes them before the final Shared one.
    for (ShareResult kept : {ShareResult::NotShared, ShareResult::Undetermined}) {
        rig.share->ShareScreenshotWithText(picture(4, 4), false);
        rig.sheet.finishPending(kept);
        EXPECT_TRUE(order.empty());
        EXPECT_EQ(Sharing::AppShared.size(), 2);
    }
    rig.share->ShareScreenshotWithText(picture(4, 4), false);
    rig.sheet.finishPending(ShareResult::Shared);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Sharing, AHandlerMayRegisterTheNextOneWhileItRuns) {
    int runs = 0;
    Sharing::AppShared.set([&runs] {
        ++runs;
        // Added during the pass, this handler must neither run in that pass nor be lost when the
        // list is emptied. The first callback gives 1, and the second runs only the new handler
        // and gives 1 + 10 = 11.
        Sharing::AppShared.add([&runs] { runs += 10; });
    });
    Sharing::ShareCallBack(ShareResult::Shared, {});
    EXPECT_EQ(runs, 1);
    Sharing::ShareCallBack(ShareResult::Shared, {});
    EXPECT_EQ(runs, 11);
    Sharing::AppShared.clear();
}

TEST(Sharing, SettingReplacesTheHandlersAndAnOwnerTakesItsOwnBack) {
    std::vector<int> order;
    // Owners are told apart by address alone, so two local integers are enough to stand for them.
    int owner = 0, other = 0;
    Sharing::AppShared.add([&order] { order.push_back(1); });
    // Setting drops handler 1 and leaves 2. After 3 is added, removing the first owner takes 2
    // away, and only 3 is left to run.
    Sharing::AppShared.set([&order] { order.push_back(2); }, &owner);
    Sharing::AppShared.add([&order] { order.push_back(3); }, &other);
    Sharing::AppShared.removeOwner(&owner);
    Sharing::AppShared.removeOwner(nullptr); // names nobody
    Sharing::ShareCallBack(ShareResult::Shared, {});
    EXPECT_EQ(order, (std::vector<int>{3}));
}

TEST(Sharing, TheResultOfAShareStillCountsAfterItsScreenHasGone) {
    SharingRig rig;
    rig.sheet.answerAtOnce = false;
    int runs = 0;
    Sharing::AppShared.add([&runs] { ++runs; });
    rig.share->ShareScreenshotWithText(picture(4, 4), false);
    rig.engine.registerScene("Elsewhere", [](Engine&) {});
    rig.engine.loadScene("Elsewhere");
    EXPECT_EQ(Sharing::sharing, nullptr);
    // The Sharing that began this share no longer exists, so the callback held by the sheet must
    // not depend on it and has to reach the static list directly.
    rig.sheet.finishPending(ShareResult::Shared);
    EXPECT_EQ(runs, 1);
}

TEST(Sharing, TheScreenshotShareUsesPlaceholdersAndNeverRunsTheHandler) {
    SharingRig rig;
    int runs = 0;
    Sharing::AppShared.add([&runs] { ++runs; });
    rig.share->Screenshot();
    rig.headless.frame();
    rig.capture.deliver(picture(54, 96));
    rig.headless.seconds(0.2f);
    ASSERT_EQ(rig.sheet.shares.size(), 1u);
    const ShareContent& sent = rig.sheet.shares[0];
    EXPECT_EQ(sent.subject, "Subject goes here");
    EXPECT_EQ(sent.text, "Hello world!");
    // Stamped with the game's clock (the double's steady midday), not the machine's.
    EXPECT_TRUE(sent.filePath.ends_with("/15-06-2026_12:00:00_screenshot.png")) << sent.filePath;
    EXPECT_TRUE(Files::exists(sent.filePath));
    // The double has answered this share too, yet the handler neither ran nor left the list,
    // because this route does not pass its result to the handlers.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Sharing::AppShared.size(), 1);
}

TEST(Sharing, TheCaptureNameIsTheDayFirstDateWithColonsAndTheShareFileName) {
    std::tm t{};
    // The tm year counts from 1900 and its month from 0, so month 2 is March and appears as 03.
    // Single digits are padded to two.
    t.tm_year = 2024 - 1900, t.tm_mon = 2, t.tm_mday = 7, t.tm_hour = 18, t.tm_min = 5, t.tm_sec = 9;
    EXPECT_EQ(Sharing::captureFileName(t, "screenshot.png"), "07-03-2024_18:05:09_screenshot.png");
}

TEST(Sharing, AScreenThatCannotBeReadOpensNoSheetAndLeavesALine) {
    SharingRig rig;
    testing::LogCapture log;
    rig.share->Screenshot();
    // A null picture is how the double reports a capture that failed.
    rig.capture.deliver(nullptr);
    rig.headless.seconds(0.2f);
    EXPECT_TRUE(rig.sheet.shares.empty());
    EXPECT_TRUE(logged(log, "screen could not be read"));
}

TEST(Sharing, TheFacebookShareGoesToThatAppOnlyOrNowhere) {
    SharingRig rig;
    testing::LogCapture log;
    rig.share->ShareScreenshotWithText(picture(4, 4), true);
    // The picture is written before the app is looked up, so the file exists even though no sheet
    // opens.
    EXPECT_TRUE(Files::exists(rig.data("screenshot.png")));
    EXPECT_TRUE(rig.sheet.shares.empty());
    EXPECT_TRUE(logged(log, "Facebook Isn't installed at this device !"));

    rig.packages.installed = {"com.facebook.katana"};
    int runs = 0;
    Sharing::AppShared.add([&runs] { ++runs; });
    rig.share->ShareScreenshotWithText(picture(4, 4), true);
    ASSERT_EQ(rig.sheet.shares.size(), 1u);
    EXPECT_EQ(rig.sheet.shares[0].targetPackage, "com.facebook.katana");
    EXPECT_EQ(runs, 1);
}

TEST(Sharing, ClearingRemovesThePngFilesOfTheDataFolderButNoProgress) {
    SharingRig rig;
    // The first two names lie directly in the data folder and must go. The nested PNG files hold
    // progress and the text file is not a picture, so these three must stay.
    for (const char* name : {"screenshot.png", "07-03-2024_18:05:09_screenshot.png", "List/0/3.png", "List/0/3c.png",
                             "preferences.txt"}) {
        // The text before the last slash is the file's own folder: the data folder itself for a
        // top-level name, List/0 inside it for a nested one.
        Files::createDirectory(rig.data(name).substr(0, rig.data(name).rfind('/')));
        Files::writeText(rig.data(name), "x");
    }
    rig.share->Clear_SavedScreenShots();
    EXPECT_FALSE(Files::exists(rig.data("screenshot.png")));
    EXPECT_FALSE(Files::exists(rig.data("07-03-2024_18:05:09_screenshot.png")));
    EXPECT_TRUE(Files::exists(rig.data("List/0/3.png")));
    EXPECT_TRUE(Files::exists(rig.data("List/0/3c.png")));
    EXPECT_TRUE(Files::exists(rig.data("preferences.txt")));
}

TEST(Sharing, TheLastSharingToWakeIsRegisteredAndAGoneOneIsNot) {
    SharingRig rig;
    EXPECT_EQ(Sharing::sharing, rig.share);
    Sharing& second = rig.engine.createObject("Second")->addBehaviour<Sharing>();
    rig.headless.frame();
    EXPECT_EQ(Sharing::sharing, &second);
    rig.engine.destroy(&second.gameObject());
    rig.headless.frame();
    // The first Sharing is still alive here, but the registration does not fall back to it: once
    // the registered one is destroyed the pointer is null.
    EXPECT_EQ(Sharing::sharing, nullptr);
}

} // namespace
} // namespace tessera
