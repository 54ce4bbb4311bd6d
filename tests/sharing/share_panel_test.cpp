// The game's own share sheet: its actions, what it reports, and when.
#include "sharing/game_share_sheet.h"

#include "engine/files.h"
#include "platform/doubles.h"
#include "sharing/sharing.h"
#include "support/headless.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tessera {
namespace {

// The sheet's objects without their look: one object carrying the panel.
SharePanel& bareSheet(Engine& engine, const ShareContent&) {
    return engine.createObject("sheet")->addBehaviour<SharePanel>();
}

struct SheetRig {
    MemoryClipboard clipboard;
    RecordingGallerySaver saver;
    FakeSystem system;
    // The doubles and the sheet precede headless, whose options() call takes their addresses, and
    // engine follows it because it is bound to the engine that headless owns.
    GameShareSheet sheet{bareSheet};
    Headless headless{options()};
    Engine& engine = headless.engine();
    std::vector<ShareResult> results;

    SheetRig() {
        // The handler list is static and outlives the rig, so it is emptied here and in the
        // destructor to keep one test's handlers out of the next.
        Sharing::AppShared.clear();
        engine.registerScene("Screen", [](Engine&) {});
        engine.registerScene("Other", [](Engine&) {});
        engine.loadScene("Screen");
        sheet.attach(engine);
        // The picture must be on disk before a share opens, since the copy and save tests compare
        // their results with this file's bytes.
        Files::writeAllBytes(file(), makeTexture(6, 5)->encodeToPNG());
    }
    ~SheetRig() { Sharing::AppShared.clear(); }

    HeadlessOptions options() {
        HeadlessOptions o;
        o.services.clipboard = &clipboard;
        o.services.gallerySaver = &saver;
        o.services.system = &system;
        o.services.shareSheet = &sheet;
        return o;
    }
    std::string file() const { return headless.dataDir() + "/screenshot.png"; }
    SharePanel& open() {
        // Every answer is appended rather than kept as a single value, so a test notices a share
        // that answers twice as well as one that never answers.
        sheet.share({file(), "Tessera", "Come and colour\nhttps://store/x\n", {}},
                    [this](ShareResult r, const std::string&) { results.push_back(r); });
        return *sheet.open();
    }
};

TEST(ShareSheet, CopyingTheTextPutsTextAndLinkOnTheClipboardAndReportsSharedOnce) {
    SheetRig rig;
    SharePanel& panel = rig.open();
    EXPECT_TRUE(rig.sheet.isOpen());
    panel.copyTextAndLink();
    EXPECT_EQ(rig.clipboard.held, "Come and colour\nhttps://store/x\n");
    // The share has already been answered by the text copy, so neither this second action nor the
    // closing after it may add another result.
    panel.copyPicture();
    panel.closeShareSheet();
    rig.headless.frame();
    EXPECT_EQ(rig.results, (std::vector<ShareResult>{ShareResult::Shared}));
    EXPECT_FALSE(rig.sheet.isOpen());
    EXPECT_EQ(rig.sheet.lastResult(), ShareResult::Shared);
}

TEST(ShareSheet, ClosedWithoutAnActionItReportsNotSharedAndTheHandlerStays) {
    SheetRig rig;
    Sharing::AppShared.add([] {});
    // The real callback is passed instead of the recording one, so the test can see that NotShared
    // leaves the registered handler in the list.
    rig.sheet.share({rig.file(), "Tessera", "text", {}}, &Sharing::ShareCallBack);
    rig.sheet.open()->closeShareSheet();
    rig.headless.seconds(0.5f);
    EXPECT_EQ(rig.sheet.lastResult(), ShareResult::NotShared);
    EXPECT_EQ(Sharing::AppShared.size(), 1);
}

TEST(ShareSheet, AFailedActionReportsNothingAndLeavesALine) {
    SheetRig rig;
    rig.clipboard.works = false;
    rig.saver.answer = false;
    testing::LogCapture log;
    SharePanel& panel = rig.open();
    panel.copyTextAndLink();
    panel.copyPicture();
    panel.saveToPictures();
    panel.showInFolder();
    // A failed action does not use up the answer: the sheet stays open, and the close further down
    // still reports NotShared.
    EXPECT_TRUE(rig.results.empty());
    // With the saver failing there is no saved picture to show, so showInFolder must not open an
    // address.
    EXPECT_TRUE(rig.system.openedUrls.empty());
    // Four failed actions ran, and each must leave its own line.
    EXPECT_EQ(log.lines.size(), 4u);
    panel.closeShareSheet();
    EXPECT_EQ(rig.results, (std::vector<ShareResult>{ShareResult::NotShared}));
}

TEST(ShareSheet, TheCopiedPictureIsTheSharedFile) {
    SheetRig rig;
    rig.open().copyPicture();
    EXPECT_EQ(rig.clipboard.image, Files::readAllBytes(rig.file()));
    EXPECT_EQ(rig.results, (std::vector<ShareResult>{ShareResult::Shared}));
}

TEST(ShareSheet, ShowInFolderSavesOnceAndOpensTheSavedFilesFolder) {
    SheetRig rig;
    SharePanel& panel = rig.open();
    panel.saveToPictures();
    // The picture was saved by the call before, so this one must reuse that result instead of
    // writing a second copy to the gallery.
    panel.showInFolder();
    ASSERT_EQ(rig.saver.saved.size(), 1u) << "the folder shows the picture already saved";
    EXPECT_EQ(rig.saver.saved[0].album, "Tessera");
    EXPECT_EQ(rig.saver.saved[0].png, Files::readAllBytes(rig.file()));
    ASSERT_EQ(rig.system.openedUrls.size(), 1u);
    EXPECT_EQ(rig.system.openedUrls[0], "file://Tessera");
}

TEST(ShareSheet, TheFolderAddressEncodesWhatIsNotPlain) {
    EXPECT_EQ(SharePanel::folderUrl("/home/a b/Pictures/Tessera/x.png"), "file:///home/a%20b/Pictures/Tessera");
    // Encoding works on UTF-8 bytes: é is two bytes and becomes %C3%A9, # becomes %23 and ?
    // becomes %3F, while the slashes between folders stay as they are.
    EXPECT_EQ(SharePanel::folderUrl("/home/é#?/x.png"), "file:///home/%C3%A9%23%3F");
    EXPECT_EQ(SharePanel::folderUrl("/x.png"), "file:///");
}

TEST(ShareSheet, LeavingTheScreenWithTheSheetOpenReportsNotShared) {
    SheetRig rig;
    rig.open();
    rig.engine.loadScene("Other");
    // No frame is stepped between loading the scene and this check, so the answer has to arrive
    // during loadScene itself.
    EXPECT_EQ(rig.results, (std::vector<ShareResult>{ShareResult::NotShared}));
    EXPECT_FALSE(rig.sheet.isOpen());
}

TEST(ShareSheet, ASecondShareClosesTheFirstSheet) {
    SheetRig rig;
    rig.open();
    // Opening again answers the first share with NotShared before the second has any result. The
    // first panel's reference is not kept, as that panel has been replaced.
    SharePanel& second = rig.open();
    EXPECT_EQ(rig.results, (std::vector<ShareResult>{ShareResult::NotShared}));
    EXPECT_EQ(rig.sheet.open(), &second);
    second.copyTextAndLink();
    EXPECT_EQ(rig.results, (std::vector<ShareResult>{ShareResult::NotShared, ShareResult::Shared}));
}

} // namespace
} // namespace tessera
