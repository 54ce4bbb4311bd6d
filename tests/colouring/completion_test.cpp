// Finishing colours and pictures: the next colour, the sounds, the paint-bucket award and
// the finished view.
#include "picture_rig.h"

#include "platform/doubles.h"
#include "presentation/confetti.h"
#include "presentation/music_manager.h"
#include "scenes/music_player_prefab.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Colours a picture of three colours cell by cell through taps and checks what follows each
// finished colour and the finished picture: selection, sounds, stored counters, award label and
// confetti. The fixture sets up the music player before a picture is opened, and the tests read
// its two audio sources and the recorded events. Colours are finished in the order in which the
// screen selects them, since the helper that taps the cells does not select a colour itself. The
// last test runs the confetti alone, without a picture.
const std::map<char, Colour> kThree{
    {'a', {0.8f, 0.2f, 0.2f, 1}}, {'b', {0.2f, 0.3f, 0.9f, 1}}, {'c', {0.2f, 0.7f, 0.3f, 1}}};

// A colouring screen with the music player of a run and recorded design events.
class Completion : public ::testing::Test {
protected:
    static HeadlessOptions withAnalytics(RecordingAnalytics& analytics) {
        HeadlessOptions options;
        options.services.analytics = &analytics;
        return options;
    }
    void SetUp() override {
        // The sound files are written before the music player is created, so they are in place
        // whenever it loads them.
        for (const char* sound : {"Sounds/click", "Sounds/pick", "Sounds/completion", "Sounds/success"})
            rig.writeSound(sound);
        createMusicPlayer(rig.engine());
        rig.headless.frame();
        // The controller is read after a frame has run; if it is still null, the assertion ends
        // the test before its body uses it.
        music = MusicManager::musicController;
        ASSERT_NE(music, nullptr);
    }
    GameManager& openThree() { return rig.open(*pictureFrom({"abcc", "abbc"}, kThree)); }
    // The colour must already be the selected one. Cell p lies at (p % w, p / w): in the picture
    // of width 4, cell 6 is (2, 1).
    void colourAllOf(int colour) {
        GameManager& gm = rig.gm();
        const int w = static_cast<int>(gm.textureSize.x);
        // A copy, so the loop does not depend on the mapping staying unchanged while the taps
        // colour its cells.
        const std::vector<int> cells = gm.mapping[colour];
        for (int p : cells) rig.tapCell(p % w, p / w);
    }
    const AudioSource& completion() const { return *music->completionSource; }
    const AudioSource& click() const { return *music->clickSource; }

    // Declared before the rig, which receives its address during construction; it is also
    // destroyed after the rig.
    RecordingAnalytics analytics;
    PictureRig rig{withAnalytics(analytics)};
    MusicManager* music = nullptr;
};

TEST_F(Completion, TheNextUnfinishedColourFollowsAndWrapsAround) {
    GameManager& gm = openThree();
    rig.headless.click(rig.paletteButton(1));
    colourAllOf(1);
    EXPECT_EQ(gm.currentIndex, 2);
    colourAllOf(2);
    // Colour 2 is the last one, so the search starts again at the front and finds colour 0, still
    // untouched.
    EXPECT_EQ(gm.currentIndex, 0);
    EXPECT_EQ(gm.currentColorButton, &rig.paletteButton(0));
    EXPECT_FALSE(gm.isTextureComplete);
}

TEST_F(Completion, AFinishedColourPlaysTheCompletionSoundAndIsCounted) {
    openThree();
    colourAllOf(0);
    EXPECT_EQ(completion().clip, music->completion);
    EXPECT_EQ(completion().playCount(), 1u);
    EXPECT_EQ(rig.engine().prefs().getInt("numberofColorButtonCompleted", 0), 1);
    EXPECT_EQ(GlobalValues::ColoredButton(rig.engine().prefs()), 1);
}

TEST_F(Completion, TheLastColourPlaysOnlyTheSuccessSoundAndShowsTheFinishedView) {
    GameManager& gm = openThree();
    colourAllOf(0);
    colourAllOf(1);
    colourAllOf(2);

    EXPECT_TRUE(gm.isTextureComplete);
    // Finishing by painting completes the picture without setting isDone; the preview tests call
    // done(true) for that.
    EXPECT_FALSE(gm.isDone);
    EXPECT_EQ(completion().clip, music->success); // replaced the colour-completed sound
    EXPECT_EQ(completion().playCount(), 3u);       // two colours, then the picture
    // The colour that finishes the picture is not counted: three are done, but the counter stands
    // at 2.
    EXPECT_EQ(rig.engine().prefs().getInt("numberofColorButtonCompleted", 0), 2);
    EXPECT_TRUE(gm.confeti->activeSelf());
    EXPECT_TRUE(gm.confeti->getBehaviour<Confetti>()->playing());
    EXPECT_FALSE(gm.grid->activeSelf());
    EXPECT_FALSE(gm.canvas->activeSelf());
    EXPECT_EQ(analytics.events.back().text, "Image Completed:Category: Apps ImageNo: 0");
    EXPECT_FLOAT_EQ(gm.completeProgress->fillAmount(), 1);
}

struct AwardCase {
    int completedBefore;
    bool awarded;
};

// Completion is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CompletionAward : public Completion, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(CompletionAward, EveryTwentyThirdColourEarnsAPaintBucket) {
    Preferences& prefs = rig.engine().prefs();
    // With 22 stored, the one colour finished below is the 23rd and earns the bucket; 21 and 23
    // check the neighbours on both sides.
    prefs.setInt("numberofColorButtonCompleted", GetParam().completedBefore);
    GameManager& gm = openThree();
    const Vec3 counterAt = gm.paintbucketTextObject->position();
    colourAllOf(0);

    EXPECT_EQ(prefs.getInt("numberofBucketPaint", 10), GetParam().awarded ? 11 : 10);
    // Has to stop the test on failure, because the label is fetched as child 0 further down.
    ASSERT_EQ(gm.background->childCount(), GetParam().awarded ? 1 : 0);
    if (!GetParam().awarded) return;
    EXPECT_EQ(gm.paintbucketText->text, "11");

    GameObject* label = gm.background->child(0);
    EXPECT_FALSE(label->text->enabled);
    EXPECT_EQ(label->localScale, (Vec3{0.33f, 0.33f, 0.33f}));
    rig.headless.seconds(0.75f);
    EXPECT_FALSE(label->text->enabled); // the flight waits 0.8 s
    rig.headless.seconds(1.0f);
    EXPECT_TRUE(label->text->enabled);
    // 1.75 s after the award the label has almost ended its flight, 100 units above the counter;
    // at 1.95 s it is gone.
    EXPECT_NEAR(label->position().y, counterAt.y + 100, 1);
    rig.headless.seconds(0.2f);
    EXPECT_EQ(gm.background->childCount(), 0); // destroyed when the flight ends
}

// On a fresh store the 23rd colour is the award.
INSTANTIATE_TEST_SUITE_P(Counts, CompletionAward,
                         ::testing::Values(AwardCase{21, false}, AwardCase{22, true}, AwardCase{23, false}));

TEST_F(Completion, ThePreviewOfAnUnfinishedPictureClicksAndKeepsTheNumbers) {
    GameManager& gm = openThree();
    const auto clicks = click().playCount();
    // The finished view adds an analytics event, so an unchanged count shows that the preview of
    // an unfinished picture sends none.
    const auto events = analytics.events.size();
    gm.done(true);

    EXPECT_TRUE(gm.isDone);
    EXPECT_EQ(click().playCount(), clicks + 1);
    EXPECT_FALSE(gm.confeti->activeSelf());
    EXPECT_EQ(analytics.events.size(), events);
    EXPECT_TRUE(gm.grid->activeSelf());
    EXPECT_TRUE(gm.canvas->activeSelf());
}

TEST_F(Completion, ThePreviewOfAFinishedPictureReplaysTheConfettiSilently) {
    GameManager& gm = openThree();
    for (int i = 0; i < 3; ++i) colourAllOf(i);
    // Lets the first confetti run out; otherwise playing() would be true below even without a
    // replay.
    rig.headless.seconds(3.5f);
    Confetti& confetti = *gm.confeti->getBehaviour<Confetti>();
    EXPECT_FALSE(confetti.playing());

    const auto clicks = click().playCount();
    const auto events = analytics.events.size();
    gm.done(true);
    EXPECT_TRUE(confetti.playing());
    EXPECT_EQ(analytics.events.size(), events + 1);
    EXPECT_EQ(click().playCount(), clicks);
}

TEST(Confetti, FallsForItsDurationAndTheSameWayEveryTime) {
    // Each call builds its own engine, so the second fall can take over nothing from the first.
    auto fall = [] {
        Headless headless;
        GameObject* root = headless.engine().createObject("Canvas");
        root->canvas.emplace();
        root->rect = RectLayout::stretch();
        GameObject* effect = root->addChild("confeti");
        effect->rect = RectLayout::stretch();
        Confetti& confetti = effect->addBehaviour<Confetti>();
        headless.frame();
        EXPECT_TRUE(confetti.playing());
        headless.seconds(1.5f);
        const Vec3 midway = effect->child(0)->localPosition;
        // Together with the 1.5 s before it this makes 3.1 s, past the end of the effect, when its
        // pieces are switched off too.
        headless.seconds(1.6f);
        EXPECT_FALSE(confetti.playing());
        EXPECT_FALSE(effect->child(0)->activeSelf());
        return midway;
    };
    EXPECT_EQ(fall(), fall());
}

} // namespace
} // namespace tessera
