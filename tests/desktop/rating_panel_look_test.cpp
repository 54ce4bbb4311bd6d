// The gallery's rating question as the player sees it, drawn by the headless renderer. The
// question only opens after two pictures finished on the first visit of a run, which no
// script can reach, so this test sets the counts and keeps the picture: with
// TESSERA_SHOT_DIR set it writes rating_panel.png there.
#include "desktop/desktop_app.h"
#include "engine/files.h"
#include "scenes/scenes.h"
#include "state/global_values.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessera {
namespace {

TEST(RatingPanelLook, TheQuestionOpensOverTheGalleryWithItsTwoAnswers) {
    if (!Files::directoryExists(std::string(TESSERA_ASSETS_DIR) + "/List")) GTEST_SKIP() << "no game content built";
    testing::TempFolder data;
    GlobalValues::resetForNewRun();
    std::string error;
    auto app = DesktopApp::create({data.path(), TESSERA_ASSETS_DIR, 1080, 1920, true}, error);
    ASSERT_TRUE(app) << error;
    Engine& engine = app->engine();
    registerScenes(engine);
    GlobalValues::initializeListOfList();
    GlobalValues::currentCategory = 2;
    GlobalValues::numberofScreenOpen = 1;
    GlobalValues::numberofModelsCompleted = 2;
    engine.loadScene("Gallery");
    for (int i = 0; i < 40; ++i) engine.step(1.0f / 60, {});
    ASSERT_TRUE(engine.find("ratingPanel"));
    EXPECT_TRUE(engine.find("yesRating") && engine.find("noRating"));
    const char* dir = std::getenv("TESSERA_SHOT_DIR");
    const std::string shot = dir && *dir ? std::string(dir) + "/rating_panel.png" : data / "rating_panel.png";
    EXPECT_TRUE(app->saveShot(shot));
    Texture picture(1, 1);
    ASSERT_TRUE(picture.loadImage(Files::readAllBytes(shot)));
    EXPECT_EQ(picture.width(), 1080);
    app.reset();
    GlobalValues::resetForNewRun();
}

} // namespace
} // namespace tessera
