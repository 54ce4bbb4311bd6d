// The first-steps tip: it leaves with the first step the player takes or after six seconds
// of being seen, and keeps out of the way when asked.
#include "presentation/tip.h"
#include "presentation_rig.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

constexpr float kDt = 0.125f; // eighths add up exactly

struct TipTest : ::testing::Test {
    Headless headless;
    Tip* tip = nullptr;
    GameObject* object = nullptr;
    int progress = 0;
    bool covered = false;
    bool zoomed = false;

    void SetUp() override {
        openEmptyScene(headless.engine());
        object = headless.engine().createObject("tip");
        tip = &object->addBehaviour<Tip>();
        tip->progress = [this] { return progress; };
        tip->covered = [this] { return covered; };
        tip->outOfTheWay = [this] { return zoomed; };
    }
    float alpha() const { return object->opacityGroup->alpha; }
    void seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += kDt) headless.frame(kDt);
    }
};

TEST_F(TipTest, StaysForSixSecondsThenFadesAway) {
    seconds(5.875f);
    EXPECT_EQ(alpha(), 1);
    seconds(0.25f);
    EXPECT_LT(alpha(), 1);
    seconds(0.5f);
    EXPECT_EQ(alpha(), 0);
    EXPECT_TRUE(tip->gone());
}

TEST_F(TipTest, TheFirstStepEndsItEarly) {
    seconds(1);
    progress = 1;
    seconds(0.625f);
    EXPECT_TRUE(tip->gone());
}

// A resumed picture already has cells done: only a rise from the first value counts.
TEST_F(TipTest, WhatWasDoneBeforeItWasSeenDoesNotCount) {
    covered = true;
    seconds(10);
    progress = 40;
    covered = false;
    seconds(1);
    EXPECT_EQ(alpha(), 1);
    progress = 41;
    seconds(1);
    EXPECT_TRUE(tip->gone());
}

TEST_F(TipTest, TimeUnderAPanelDoesNotCount) {
    seconds(3);
    covered = true;
    seconds(10);
    covered = false;
    seconds(2.5f);
    EXPECT_EQ(alpha(), 1);
    seconds(1.5f);
    EXPECT_TRUE(tip->gone());
}

TEST_F(TipTest, NotDrawnWhileOutOfTheWayAndBackAfter) {
    zoomed = true;
    seconds(1);
    EXPECT_EQ(alpha(), 0);
    EXPECT_FALSE(tip->gone());
    zoomed = false;
    seconds(kDt);
    EXPECT_EQ(alpha(), 1);
}

} // namespace
} // namespace tessera
