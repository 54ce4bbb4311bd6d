/*
 * Steps the engine by fixed frame times and checks the scales and fill amounts that the panel and
 * title animations leave behind. The panel tests open and close one panel through tweens on its
 * content, with a callback that hides the panel once the close is complete. The title tests set
 * the fill amounts by hand and let the manager's own update carry on from there, first through the
 * images and then to the icon.
 */
#include "presentation/animation_manager.h"
#include "presentation_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tessera {
namespace {

// A tween begins in the frame it was asked for and moves from the next one on, so an
// animation of n frames' length is over n + 1 frames after it was asked for.
constexpr float kDt = 0.05f;
// 0.3 / 0.05 gives 6 moving frames and 0.2 / 0.05 gives 4, each with the starting frame added. A
// change of kDt needs both counts worked out again.
constexpr int kOpenFrames = 1 + 6;  // 0.3 s
constexpr int kCloseFrames = 1 + 4; // 0.2 s

class PanelAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        openEmptyScene(headless.engine());
        panel = makePanel(headless.engine());
        content = panel->child(0);
    }

    // Largest content scale seen while stepping `frames` frames.
    float stepAndPeak(int frames) {
        // The scale before the first step counts too, so a run that only shrinks reports the value
        // it began with.
        float peak = content->localScale.x;
        for (int i = 0; i < frames; ++i) {
            headless.frame(kDt);
            peak = std::max(peak, content->localScale.x);
        }
        return peak;
    }

    // The panel is made active before its tween is asked for. The manager is a temporary that is
    // gone when the statement ends, so the tween must run on without it.
    void open() {
        panel->setActive(true);
        AnimationManager{}.panelOpenAnimation(*panel);
    }
    // The count tells a callback that never ran from one that ran once or more, which the active
    // flag alone cannot.
    void close() {
        closePanelAnimated(*panel, [this] {
            ++hides;
            panel->setActive(false);
        });
    }

    Headless headless;
    GameObject* panel = nullptr;
    GameObject* content = nullptr;
    int hides = 0;
};

TEST_F(PanelAnimationTest, OpeningSpringsPastFullSizeAndSettlesAtOneInThreeTenths) {
    open();
    const float peak = stepAndPeak(kOpenFrames);
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(content->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(content->localScale.y, 1.0f);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(PanelAnimationTest, ClosingShrinksToNothingInTwoTenthsAndOnlyThenHides) {
    open();
    stepAndPeak(kOpenFrames);
    close();
    // Four frames are one to begin and three that move: 1 - 3 * 0.05 / 0.2 = 0.25. The panel must
    // still be active here, or the end of the shrinking would not be seen.
    stepAndPeak(kCloseFrames - 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(content->localScale.x, 0.25f, 1e-4f) << "linear: a quarter left 0.05 s before the end";
    stepAndPeak(1);
    EXPECT_FLOAT_EQ(content->localScale.x, 0.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hides, 1);
}

TEST_F(PanelAnimationTest, ReopeningDuringTheCloseKeepsThePanelAndSpringsBack) {
    open();
    stepAndPeak(kOpenFrames);
    close();
    // Two of these three frames move, so the content is about half size and the close has two
    // frames to go.
    stepAndPeak(3);
    EXPECT_LT(content->localScale.x, 1.0f);
    open();
    // Runs well past the two frames the old close had left, so its callback would have been
    // counted by now had it survived the reopening.
    stepAndPeak(kOpenFrames + 4);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(content->localScale.x, 1.0f);
    EXPECT_EQ(hides, 0) << "the replaced close never completes";
}

TEST_F(PanelAnimationTest, EveryOpenAfterACloseGrowsFromNothing) {
    open();
    stepAndPeak(kOpenFrames);
    close();
    stepAndPeak(kCloseFrames);
    open();
    // One frame to begin and one that moves: enough to leave 0, too early to pass 1. Content left
    // at full size by the close would fail here.
    stepAndPeak(2);
    EXPECT_GT(content->localScale.x, 0.0f);
    EXPECT_LT(content->localScale.x, 1.0f);
    stepAndPeak(kOpenFrames - 2);
    EXPECT_FLOAT_EQ(content->localScale.x, 1.0f);
}

// With no child to shrink, the callback has to run inside the call itself, as no frame is stepped
// before the check.
TEST_F(PanelAnimationTest, APanelWithoutContentStillHidesWhenClosed) {
    GameObject* bare = headless.engine().createObject("bare");
    closePanelAnimated(*bare, [bare] { bare->setActive(false); });
    EXPECT_FALSE(bare->activeSelf());
}

// The title: three fill images, then the icon, all under one object.
class TitleAnimationTest : public ::testing::Test {
  protected:
    // The order of the children matters: the tests reach the fills as children 0 to 2, and the
    // icon comes after them. The icon starts at scale 0 so that any growth is the pop-in's work.
    void SetUp() override {
        openEmptyScene(headless.engine());
        GameObject* holder = headless.engine().createObject("Title");
        title = holder->addChild("title");
        for (const char* name : {"fill0", "fill1", "fill2"}) {
            GameObject* image = title->addChild(name);
            image->image.emplace().fillMethod = FillMethod::Horizontal;
        }
        icon = title->addChild("icon");
        icon->image.emplace();
        icon->localScale = {0, 0, 0};
        holder->addBehaviour<AnimationManager>().title = title;
    }

    // Reads three entries, so the list must hold at least three.
    void setFills(std::vector<float> fills) {
        for (int i = 0; i < 3; ++i)
            title->child(i)->image->setFillAmount(fills[i]);
    }
    float fill(int i) const { return title->child(i)->image->fillAmount(); }

    Headless headless;
    GameObject* title = nullptr;
    GameObject* icon = nullptr;
};

TEST_F(TitleAnimationTest, ImagesFillOneAfterTheOtherBeforeTheIconAppears) {
    setFills({1, 0, 0});
    int frames = 0;
    // The limit of 200 frames, over three seconds, turns a fill that stalls into a failed check
    // instead of an endless loop.
    while (fill(2) < 1.0f && frames < 200) {
        headless.frame(1 / 60.f);
        ++frames;
        // The third image may not start until the second is completely full, and the icon has to
        // wait for the third.
        if (fill(2) > 0) {
            EXPECT_EQ(fill(1), 1.0f) << "frame " << frames;
        }
        if (fill(2) < 1.0f) {
            EXPECT_EQ(icon->localScale.x, 0.0f) << "frame " << frames;
        }
    }
    // Two images at 1.9 a second each: about 1.05 s.
    EXPECT_NEAR(frames / 60.0f, 2 / 1.9f, 2 / 60.0f);
    EXPECT_EQ(fill(0), 1.0f);
}

TEST_F(TitleAnimationTest, AFirstImageFillsAtOnePointNineASecond) {
    setFills({0, 0, 0});
    headless.frame(0.25f);
    // 0.25 s * 1.9 = 0.475, and none of it may spill into the next image.
    EXPECT_NEAR(fill(0), 0.475f, 1e-5f);
    EXPECT_EQ(fill(1), 0.0f);
}

TEST_F(TitleAnimationTest, WithAllImagesFullTheIconPopsInOnceFromTheFirstFrame) {
    setFills({1, 1, 1});
    // One frame to begin the tween and a second to move it.
    headless.frame(1 / 60.f);
    headless.frame(1 / 60.f);
    EXPECT_GT(icon->localScale.x, 0.0f) << "the pop-in has begun";
    float peak = 0;
    for (int i = 0; i < 70; ++i) {
        headless.frame(1 / 60.f);
        peak = std::max(peak, icon->localScale.x);
    }
    EXPECT_GT(peak, 1.0f) << "elastic overshoot";
    EXPECT_FLOAT_EQ(icon->localScale.x, 1.0f);
    // Two more seconds with all images still full: a pop-in started again would pull the scale
    // away from 1.
    for (int i = 0; i < 120; ++i) {
        headless.frame(1 / 60.f);
        ASSERT_FLOAT_EQ(icon->localScale.x, 1.0f) << "the pop-in plays once";
    }
}

} // namespace
} // namespace tessera
