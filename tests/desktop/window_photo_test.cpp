// A photo file dropped on the real window goes through SDL's drop event to the capture
// screen's preview; a file that is no photo leaves the player where they were. Needs a
// display; skipped without one.
#include "camera/camera_controller.h"
#include "desktop/desktop_app.h"
#include "engine/files.h"
#include "navigation/photo_inbox.h"
#include "presentation/toast.h"
#include "scenes/scenes.h"
#include "state/global_values.h"
#include "support/scratch.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tessera {
namespace {

class WindowPhoto : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        if (!Files::exists(std::string(TESSERA_ASSETS_DIR) + "/List/3/Color/0.png")) GTEST_SKIP() << "no game content built";
        // Global values outlive a test, so they are reset before the app is built and again in
        // TearDown once it is gone.
        GlobalValues::resetForNewRun();
        std::string error;
        app_ = DesktopApp::create({data_.path(), TESSERA_ASSETS_DIR, 540, 960, false}, error);
        ASSERT_TRUE(app_) << error;
        registerScenes(app_->engine());
        app_->engine().loadScene("Home");
        frames(10);
    }
    // This runs after a skip or a failed SetUp too, so app_ may still be null, which reset()
    // accepts.
    void TearDown() override {
        app_.reset();
        GlobalValues::resetForNewRun();
    }
    // Events are polled before the step, so an event pushed by a test is taken up in the first
    // frame run after it. Nothing is drawn.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            app_->pollEvents();
            app_->syncScreenSize();
            app_->engine().step(1.0f / 60, app_->input().next());
        }
    }
    void drop(const std::string& path) {
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        // The receiver of an SDL drop event frees the string with SDL_free, so it must come from
        // SDL's allocator and not be path's own buffer.
        e.drop.file = SDL_strdup(path.c_str());
        e.drop.windowID = 0;
        // SDL_PushEvent returns 1 when the event is queued, 0 when it is filtered out and a
        // negative value on error. A failed ASSERT here leaves drop() but not the test that called
        // it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        frames(3);
    }
    std::string writePhoto(const std::string& name) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 90, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
        const std::string path = data_ / name;
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    testing::TempFolder data_;
    std::unique_ptr<DesktopApp> app_;
};

TEST_F(WindowPhoto, ADroppedPhotoOpensItsPreviewInMyPhotos) {
    drop(writePhoto("holiday.png"));
    Engine& engine = app_->engine();
    ASSERT_EQ(engine.sceneName(), "Gallery");
    const auto* camera = engine.find("Main Camera")->getBehaviour<CameraController>();
    EXPECT_EQ(camera->state, CameraController::State::Previewing);
    // 90 is the shorter side of the 120 x 90 photo from writePhoto.
    EXPECT_EQ(camera->textureSize, 90);
}

TEST_F(WindowPhoto, ADroppedFileThatIsNoPhotoOrTooLargeGetsTheToastAndStays) {
    const std::string notes = data_ / "notes.txt";
    ASSERT_TRUE(Files::writeText(notes, "not a picture"));
    // The photo's header made to claim 9000 x 9000: 81 megapixels.
    std::vector<std::uint8_t> huge = Files::readAllBytes(writePhoto("huge.png"));
    // A PNG holds its width at byte 16 and its height at byte 20, both big-endian: 0x23 0x28 is 35
    // * 256 + 40 = 9000.
    for (int at : {16, 20}) huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0x23, huge[at + 3] = 0x28;
    ASSERT_TRUE(Files::writeAllBytes(data_ / "huge.png", huge));
    for (const std::string& file : {notes, data_ / "huge.png"}) {
        ASSERT_TRUE(PhotoInbox::current);
        // Cleared for each file, or the second check could pass on the message left by the first.
        PhotoInbox::current->toast->toast_Text->text.clear();
        drop(file);
        EXPECT_EQ(app_->engine().sceneName(), "Home") << file;
        EXPECT_EQ(PhotoInbox::current->toast->toast_Text->text, "Could not read that photo") << file;
        EXPECT_FALSE(Files::directoryExists(data_ / "Camera")) << file;
    }
}

} // namespace
} // namespace tessera
