// The player's Pictures folder and the saver that writes into it.
#include "desktop/pictures_folder.h"

#include "colouring/screen_rig.h"
#include "engine/files.h"
#include "presentation/toast.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessera {
namespace {

// Each case pairs the text of a user-dirs file with the folder it should give for the home
// "/home/p". The value's $HOME becomes that home, a trailing slash is dropped ("/data/pics/" gives
// "/data/pics"), and leading spaces are accepted. When the key is set twice the later line wins,
// so New beats Old. A commented-out line, a relative path or an empty file gives an empty string.
TEST(PicturesFolder, TheUserDirsFileNamesTheFolder) {
    struct Case {
        const char* text;
        const char* folder;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/data/pics/\"\n",
         "/data/pics"},
        {"  XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/p/New"},
        {"#XDG_PICTURES_DIR=\"$HOME/Commented\"\n", ""},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(picturesDirFromUserDirs(c.text, "/home/p"), c.folder) << c.text;
}

TEST(PicturesFolder, AChosenFolderWinsThenTheUserDirsThenPictures) {
    // Both variables point into the scratch folder, so the answers depend only on what this test
    // writes and not on the settings of the machine running it.
    testing::TempFolder home;
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    EXPECT_EQ(picturesDirectory("/chosen"), "/chosen");
    // No config folder exists yet, so this is the fallback for a user-dirs file that is absent.
    EXPECT_EQ(picturesDirectory(), home / "Pictures");
    Files::createDirectory(home / "config");
    Files::writeText(home / "config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(picturesDirectory(), home / "Bilder");
    // A value that is just the home folder counts as no choice, so the answer falls back to
    // Pictures.
    Files::writeText(home / "config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n"); // switched off
    EXPECT_EQ(picturesDirectory(), home / "Pictures");
}

TEST(PicturesFolder, SavesInOneSecondGetTheirOwnFilesAndNoneIsOverwritten) {
    testing::TempFolder pictures;
    PicturesGallerySaver saver(pictures.path());
    // Each save carries a different byte, so reading the three files back shows whether a later
    // save replaced an earlier one.
    const std::vector<std::uint8_t> a{1}, b{2}, c{3};
    const GallerySave first = saver.saveImage(a, "Tessera", "Tessera_2024-03-07_18-05-09.png");
    const GallerySave second = saver.saveImage(b, "Tessera", "Tessera_2024-03-07_18-05-09.png");
    const GallerySave third = saver.saveImage(c, "Tessera", "Tessera_2024-03-07_18-05-09.png");
    ASSERT_TRUE(first.granted && second.granted && third.granted);
    EXPECT_EQ(first.path, pictures / "Tessera/Tessera_2024-03-07_18-05-09.png");
    // The counter goes before the extension and starts at 2 for the first clash.
    EXPECT_EQ(second.path, pictures / "Tessera/Tessera_2024-03-07_18-05-09-2.png");
    EXPECT_EQ(third.path, pictures / "Tessera/Tessera_2024-03-07_18-05-09-3.png");
    EXPECT_EQ(Files::readAllBytes(first.path), a);
    EXPECT_EQ(Files::readAllBytes(second.path), b);
    EXPECT_EQ(Files::readAllBytes(third.path), c);
    EXPECT_EQ(Files::listPng(pictures / "Tessera").size(), 3u) << "no temporary left behind";
}

TEST(PicturesFolder, TheFreeNameKeepsAnyExtension) {
    testing::TempFolder folder;
    // Only t.gif and the extensionless plain are taken. t.png stays free although it shares a stem
    // with t.gif, because the whole name has to clash.
    Files::writeText(folder / "t.gif", "x");
    Files::writeText(folder / "plain", "x");
    EXPECT_EQ(freePath(folder.path(), "t.gif"), folder / "t-2.gif");
    EXPECT_EQ(freePath(folder.path(), "t.png"), folder / "t.png");
    EXPECT_EQ(freePath(folder.path(), "plain"), folder / "plain-2");
}

TEST(PicturesFolder, AFailedWriteAnswersNotGrantedWithALineAndAnUnsafeNameIsRefused) {
    testing::TempFolder folder;
    // A regular file stands where the pictures folder should be, so the album cannot be created
    // beneath it, whatever permissions the test runs with.
    Files::writeText(folder / "file", "not a folder");
    testing::LogCapture log;
    PicturesGallerySaver blocked(folder / "file");
    EXPECT_FALSE(blocked.saveImage(std::vector<std::uint8_t>{1}, "Tessera", "a.png").granted);
    ASSERT_FALSE(log.lines.empty());
    PicturesGallerySaver saver(folder.path());
    // An album must be a single plain name: climbing out, a separator, the parent folder and an
    // empty name are all refused.
    for (const char* album : {"../x", "a/b", "..", ""})
        EXPECT_FALSE(saver.saveImage(std::vector<std::uint8_t>{1}, album, "a.png").granted) << album;
    EXPECT_FALSE(saver.saveImage(std::vector<std::uint8_t>{1}, "Tessera", "../../a.png").granted);
    // With the empty album, a.png would have landed directly in this folder.
    EXPECT_FALSE(Files::exists(folder / "a.png"));
}

TEST(PicturesFolder, AFinishedPictureThatCannotBeSavedShowsNoToast) {
    testing::TempFolder folder;
    Files::writeText(folder / "file", "not a folder");
    PicturesGallerySaver saver(folder / "file");
    HeadlessOptions options;
    // The options keep only a pointer, so the saver is declared before the rig and outlives it.
    options.services.gallerySaver = &saver;
    testing::ScreenRig rig(options);
    rig.builtIn(0, 0, testing::leavingPicture(), testing::greyOf(4, 3));
    rig.open();
    rig.gm->downloadToGallery();
    // The toast object exists even when nothing was announced, so its alpha tells whether it
    // shows.
    ASSERT_NE(Toast::current, nullptr);
    EXPECT_EQ(Toast::current->_canvasGroup->alpha, 0.0f);

    PicturesGallerySaver working(folder.path());
    testing::ScreenRig saved([&working] {
        HeadlessOptions o;
        o.services.gallerySaver = &working;
        return o;
    }());
    saved.builtIn(0, 0, testing::leavingPicture(), testing::greyOf(4, 3));
    saved.open();
    saved.gm->downloadToGallery();
    EXPECT_EQ(Toast::current->_canvasGroup->alpha, 1.0f);
    const auto files = Files::listPng(folder / "Tessera");
    ASSERT_EQ(files.size(), 1u);
    // The saved file decodes to a picture 4 wide, matching the 4 by 3 grey source.
    EXPECT_EQ(testing::decoded(Files::readAllBytes(folder / ("Tessera/" + files[0]))).width(), 4);
}

} // namespace
} // namespace tessera
