// Sharing in a real window: the game's share sheet copies the invitation to the desktop's
// clipboard through SDL, and a screen capture reads the drawn window back. Needs a
// display; skipped without one.
#include "desktop/child_process.h"
#include "desktop/desktop_app.h"
#include "engine/files.h"
#include "scenes/scenes.h"
#include "scenes/share_sheet_layout.h"
#include "sharing/game_share_sheet.h"
#include "sharing/sharing.h"
#include "state/global_values.h"
#include "support/scratch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tessera {
namespace {

class WindowShare : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        if (!Files::directoryExists(std::string(TESSERA_ASSETS_DIR) + "/List")) GTEST_SKIP() << "no game content built";
        GlobalValues::resetForNewRun();
        Sharing::AppShared.clear();
        DesktopConfig config{data_.path(), TESSERA_ASSETS_DIR, 540, 960, false};
        config.picturesDir = pictures_.path();
        config.services.shareSheet = &sheet_;
        std::string error;
        app_ = DesktopApp::create(config, error);
        ASSERT_TRUE(app_) << error;
        sheet_.attach(app_->engine());
        registerScenes(app_->engine());
        app_->engine().loadScene("Home");
        for (int i = 0; i < 30; ++i) frame();
    }
    void TearDown() override {
        app_.reset();
        Sharing::AppShared.clear();
        GlobalValues::resetForNewRun();
    }

    // One frame as the window loop runs it.
    void frame() {
        app_->pollEvents();
        app_->syncScreenSize();
        app_->engine().step(1.0f / 60, app_->input().next());
        app_->draw();
        app_->serveCaptures(false);
        app_->present();
    }
    // A mouse click on the centre of the shown element of that name, in window pixels.
    void click(const std::string& name) {
        GameObject* element = app_->engine().find(name);
        ASSERT_TRUE(element) << name;
        const Rect r = element->worldRect();
        const View& view = app_->engine().view();
        const Vec2 at{(r.x + r.w * 0.5f) * view.uiScale(), view.screenHeight() - (r.y + r.h * 0.5f) * view.uiScale()};
        app_->input().mouseDown(at);
        frame();
        app_->input().mouseUp(at);
        for (int i = 0; i < 30; ++i) frame();
    }

    testing::TempFolder data_, pictures_;
    GameShareSheet sheet_{buildShareSheet};
    std::unique_ptr<DesktopApp> app_;
};

// The clipboard belongs to the whole display, so both copies are one test: run side by side
// they would take it from each other.
TEST_F(WindowShare, TheSheetCopiesTheInvitationAndThePictureToTheDesktopClipboard) {
    SDL_SetClipboardText("something older");
    click("shareUs");
    ASSERT_TRUE(sheet_.isOpen());
    const std::string invitation = sheet_.open()->content.text;
    EXPECT_TRUE(invitation.starts_with("Explore and release your Inner artist as did I\n"));
    click("copyTextAndLink");
    char* held = SDL_GetClipboardText();
    EXPECT_EQ(std::string(held ? held : ""), invitation);
    SDL_free(held);
    EXPECT_EQ(sheet_.lastResult(), ShareResult::Shared);

    if (app_->engine().find("copyPicture")) {
        click("copyPicture");
        const auto shared = Files::readAllBytes(sheet_.open()->content.filePath);
        std::string pasted;
        // xclip's helper takes the clipboard a moment after xclip itself has returned.
        for (int i = 0; i < 40 && pasted.empty(); ++i, SDL_Delay(25))
            pasted = runProgram({"xclip", "-selection", "clipboard", "-t", "image/png", "-o"}).output;
        EXPECT_EQ(std::vector<std::uint8_t>(pasted.begin(), pasted.end()), shared);
        SDL_SetClipboardText(""); // taken back, so the helper ends
    }

    click("saveToPictures");
    EXPECT_EQ(Files::listPng(pictures_ / "Tessera").size(), 1u);
}

TEST_F(WindowShare, AScreenCaptureIsTheDrawnWindowWithTheDateInItsName) {
    ASSERT_TRUE(Sharing::sharing);
    Sharing::sharing->Screenshot();
    for (int i = 0; i < 10; ++i) frame();
    std::vector<std::string> captures;
    for (const auto& name : Files::listPng(data_.path()))
        if (name.ends_with("_screenshot.png")) captures.push_back(name);
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].size(), std::string("07-03-2024_18:05:09_screenshot.png").size());
    Texture shot(1, 1);
    ASSERT_TRUE(shot.loadImage(Files::readAllBytes(data_ / captures[0])));
    EXPECT_EQ(shot.width(), app_->engine().view().screenWidth());
    EXPECT_EQ(shot.height(), app_->engine().view().screenHeight());
    EXPECT_TRUE(sheet_.isOpen()) << "the capture is then shared";
}

} // namespace
} // namespace tessera
