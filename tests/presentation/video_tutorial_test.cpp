/*
 * Drives a VideoTutorial on a bare panel in a headless engine: the tests open or close the panel,
 * run frames of simulated time and check the panel, the scale of its content and the player. The
 * panel starts hidden and without a player, and opening it provides one unless a test has already
 * put its own there.
 */
#include "presentation/video_tutorial.h"
#include "presentation_rig.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

class VideoTutorialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This pointer is static and outlives a test, so it is cleared before the new scene is
        // built.
        MusicManager::musicController = nullptr;
        openEmptyScene(headless.engine());
        panel = makePanel(headless.engine(), "tutorial");
        panel->setActive(false);
        tutorial = &panel->addBehaviour<VideoTutorial>();
    }

    // Runs whole frames of 0.05 s until their sum reaches s, so 0.3 takes about six.
    void seconds(float s) {
        for (float t = 0; t < s; t += 0.05f)
            headless.frame(0.05f);
    }
    // Dereferences the player, so call it only once the panel was opened or a player was set.
    VideoPlayer& video() { return *tutorial->videoPlayer; }

    Headless headless;
    GameObject* panel = nullptr;
    VideoTutorial* tutorial = nullptr;
};

TEST_F(VideoTutorialTest, OpeningShowsThePanelGrowsItAndPlaysTheVideo) {
    headless.frame();
    EXPECT_EQ(tutorial->videoPlayer, nullptr) << "no player, and no frame drawn, before the panel opens";
    tutorial->openingTutorialPanel();
    ASSERT_NE(tutorial->videoPlayer, nullptr) << "the system gives the tutorial a player";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(video().isPlaying());
    seconds(0.5f);
    EXPECT_FLOAT_EQ(panel->child(0)->localScale.x, 1.0f);
    EXPECT_GT(video().time(), 0.0);
}

TEST_F(VideoTutorialTest, ClosingHidesThePanelAndTheNextOpeningPlaysFromTheBeginning) {
    tutorial->openTutorialPanel();
    seconds(1.0f);
    tutorial->closeTutorialPanel();
    EXPECT_FALSE(video().isPlaying());
    // The position is back at 0 at once, while the content is still shrinking.
    EXPECT_EQ(video().time(), 0.0);
    EXPECT_TRUE(panel->activeSelf()) << "hidden only once the content has shrunk";
    seconds(0.3f);
    EXPECT_FALSE(panel->activeSelf());

    tutorial->openTutorialPanel();
    EXPECT_EQ(video().time(), 0.0);
    EXPECT_TRUE(video().isPlaying());
}

// A player with a picture to show, as the desktop's "how to play" card gives one.
class PictureVideo final : public VideoPlayer {
  public:
    void play() override { playing = true; }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    double time() const override { return 0; }
    void advance(double) override {}
    TextureRef frame() const override { return picture; }

    TextureRef picture = makeTexture(4, 4);
    bool playing = false;
};

TEST_F(VideoTutorialTest, TheScreenShowsTheVideosFrames) {
    auto video = std::make_unique<PictureVideo>();
    const TextureRef picture = video->picture;
    // Set before opening, because the opening must keep a player that is already there for this
    // picture to reach the screen.
    tutorial->videoPlayer = std::move(video);
    GameObject* screen = panel->child(0)->addChild("screen");
    tutorial->screen = &screen->rawImage.emplace();
    tutorial->openingTutorialPanel();
    headless.frame(0.05f);
    EXPECT_EQ(tutorial->screen->texture, picture);
}

TEST_F(VideoTutorialTest, ButtonsOfThePanelClickThroughThePlayer) {
    PlayerRig rig{headless};
    headless.frame();
    tutorial->openTutorialPanel();
    tutorial->closeTutorialPanel();
    // One click for the opening and one for the closing.
    EXPECT_EQ(rig.manager->clickSource->playCount(), 2u);
}

} // namespace
} // namespace tessera
