/*
 * Checks the easing curves and the service that animates objects over time. A parameterised suite
 * compares the curves with known points; the fixture then pairs one shared object with a Tweener
 * and advances time by explicit steps. A tween begins at the first step after it was made and uses
 * up time from the following step, so many tests call step(0) to begin it without spending any.
 * Replacement, cancellation and lost targets are judged by which callbacks ran and where the
 * object ended. Two closing tests cover destruction through the engine and an object without a
 * shared owner.
 */
#include "engine/game_object.h"
#include "engine/tweener.h"
#include "support/scratch.h"
#include "support/headless.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// --- curves

struct CurvePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseCurve : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(EaseCurve, MatchesTheTable) {
    const auto& p = GetParam();
    // The tolerance allows for rounding in the powers and sines behind the curves.
    EXPECT_NEAR(evaluateEase(p.ease, p.t), p.expected, 1e-5f);
}

// Exact fractions can be checked by hand: EaseOutExpo at 0.5 is 1 - 2^-5 = 0.96875. Elastic and
// spring pass 1 on the way, so values such as 1.25 are intended and results must not be clamped to
// 0..1. Spring even falls back below 1, to about 0.986 at 0.75, before it settles.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseCurve,
    ::testing::Values(CurvePoint{Ease::Linear, 0.25f, 0.25f}, CurvePoint{Ease::Linear, 1.0f, 1.0f},
                      CurvePoint{Ease::EaseOutExpo, 0.0f, 0.0f}, CurvePoint{Ease::EaseOutExpo, 0.1f, 0.5f},
                      CurvePoint{Ease::EaseOutExpo, 0.5f, 0.96875f}, CurvePoint{Ease::EaseOutExpo, 1.0f, 1.0f},
                      CurvePoint{Ease::EaseOutElastic, 0.0f, 0.0f}, CurvePoint{Ease::EaseOutElastic, 0.1f, 1.25f},
                      CurvePoint{Ease::EaseOutElastic, 0.5f, 1.015625f}, CurvePoint{Ease::EaseOutElastic, 1.0f, 1.0f},
                      CurvePoint{Ease::Spring, 0.0f, 0.0f}, CurvePoint{Ease::Spring, 0.25f, 0.6633367f},
                      CurvePoint{Ease::Spring, 0.5f, 1.0510158f}, CurvePoint{Ease::Spring, 0.75f, 0.9863451f},
                      CurvePoint{Ease::Spring, 1.0f, 1.0f},
                      // outside 0..1 the curves hold their ends
                      CurvePoint{Ease::Spring, -0.5f, 0.0f}, CurvePoint{Ease::EaseOutElastic, 1.5f, 1.0f}));

// --- the service

class TweenerTest : public ::testing::Test {
protected:
    // Held by a shared_ptr because the service must be able to notice when its target is gone; the
    // last test in this group of files' tweens shows what happens to an object without such an
    // owner.
    std::shared_ptr<GameObject> object = std::make_shared<GameObject>("panel");
    Tweener tweens;
};

TEST_F(TweenerTest, StartsAtTheNextStepAndUsesEaseOutExpoByDefault) {
    object->localScale = {0, 0, 0};
    tweens.scale(*object, {1, 1, 1}, 1.0f);
    EXPECT_EQ(object->localScale.x, 0); // nothing moves before the step
    tweens.step(0.5f);                  // begins here: the frame's time went by before it existed
    EXPECT_EQ(object->localScale.x, 0);
    tweens.step(0.5f);
    // Half of the one-second duration has passed since the tween began, which puts the default
    // curve at 1 - 2^-5.
    EXPECT_NEAR(object->localScale.x, 0.96875f, 1e-5f);
    tweens.step(0.5f);
    EXPECT_EQ(object->localScale, (Vec3{1, 1, 1}));
    EXPECT_FALSE(tweens.isTweening(*object));
}

TEST_F(TweenerTest, CallbacksRunInOrderAndTheEndValueIsExact) {
    std::vector<std::string> calls;
    std::vector<float> values;
    // All times are multiples of 0.125, which a float holds exactly, so the number of steps is not
    // subject to rounding. After the start, three steps cover the duration.
    tweens.value(*object, 2.0f, 5.0f, 0.375f)
        .setEase(Ease::Linear)
        .setDelay(0.25f)
        .onStart([&] { calls.push_back("start"); })
        .onUpdate([&](float v) { values.push_back(v); })
        .onComplete([&] { calls.push_back("complete"); });
    tweens.step(0.125f);
    tweens.step(0.125f); // still waiting out the delay
    EXPECT_TRUE(calls.empty());
    tweens.step(0.125f); // the delay is over: starts at its first value
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    // Three of these steps finish the tween; the other two show that neither callback fires again.
    for (int i = 0; i < 5; ++i) tweens.step(0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    // The values are 2, 3, 4 and 5: one at the start and one for each of the three steps. The last
    // is compared exactly, since a tween has to land on its end value and not merely near it.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 2.0f, 1e-5f);
    EXPECT_NEAR(values[1], 3.0f, 1e-5f);
    EXPECT_EQ(values.back(), 5.0f);
    EXPECT_EQ(tweens.runningCount(), 0);
}

TEST_F(TweenerTest, AZeroDurationCompletesAtTheFirstStep) {
    int completions = 0;
    tweens.move(*object, {3, 4, 0}, 0).onComplete([&] { ++completions; });
    // With no duration to run through, beginning and completing fall into the same step.
    tweens.step(0.016f);
    EXPECT_EQ(object->position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, MovesInWorldSpaceAndMoveFromComesBack) {
    auto parent = std::make_shared<GameObject>("holder");
    GameObject* child = parent->addChild("cell");
    parent->localPosition = {10, 0, 0};
    tweens.move(*child, {12, 1, 0}, 0.5f).setEase(Ease::Linear);
    tweens.step(0);
    tweens.step(0.5f);
    EXPECT_EQ(child->position(), (Vec3{12, 1, 0}));
    // The target is given in world space. With the parent at x = 10, a world x of 12 is stored as
    // a local x of 2.
    EXPECT_EQ(child->localPosition, (Vec3{2, 1, 0}));

    // Here the argument is the starting point: the child jumps there when the tween begins and
    // travels back to where it stood, (12, 1, 0).
    tweens.moveFrom(*child, {10, -5, 0}, 1.0f).setEase(Ease::Linear);
    tweens.step(0);
    EXPECT_EQ(child->position(), (Vec3{10, -5, 0}));
    tweens.step(1.0f);
    EXPECT_EQ(child->position(), (Vec3{12, 1, 0}));

    tweens.moveY(*child, 7, 0.2f);
    tweens.step(0);
    tweens.step(0.2f);
    // Moving along y leaves the x that the earlier tweens produced untouched.
    EXPECT_EQ(child->position(), (Vec3{12, 7, 0}));
}

TEST_F(TweenerTest, ANewScaleTweenReplacesTheRunningOneWithoutItsCompletion) {
    int closed = 0, opened = 0;
    tweens.scale(*object, {0, 0, 0}, 0.2f).setEase(Ease::Linear).onComplete([&] { ++closed; });
    tweens.step(0);
    tweens.step(0.1f);
    // Arrives when the closing tween is halfway. The ten steps that follow amount to one second,
    // long enough for either tween, so a count of 0 for closed means it was really dropped.
    tweens.scale(*object, {1, 1, 1}, 0.3f).setEase(Ease::Spring).onComplete([&] { ++opened; });
    for (int i = 0; i < 10; ++i) tweens.step(0.1f);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(object->localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenerTest, AnIdenticalScaleTweenIsDroppedAndTheRunningOneGoesOn) {
    object->localScale = {0, 0, 0};
    int completions = 0;
    // Asked for every frame, as the title icon does.
    for (int frame = 0; frame < 12; ++frame) {
        // If each request restarted the animation, it would never get past its first step. The
        // callback is a new lambda each time and does not make the request count as different.
        tweens.scale(*object, {1, 1, 1}, 1.0f).setEase(Ease::EaseOutElastic).onComplete([&] { ++completions; });
        // The newcomer may sit beside the running tween until the next step, as its ease is set
        // only after scale has returned.
        EXPECT_LE(tweens.runningCount(), 2);
        tweens.step(0.125f);
    }
    // The first tween begins in pass 1 and completes in pass 9, eight steps of 0.125 later. The
    // next request is then accepted anew, but it runs from 1 to 1 and has no time to complete in
    // the passes left.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenerTest, ADifferenceInAnySettingReplaces) {
    int firstDone = 0;
    tweens.scale(*object, {1, 1, 1}, 1.0f).setTag("iconAnimation").onComplete([&] { ++firstDone; });
    tweens.step(0);
    // Target and duration are the same as before; the tag alone makes this a different tween.
    tweens.scale(*object, {1, 1, 1}, 1.0f).setTag("other");
    tweens.step(0);
    EXPECT_EQ(tweens.runningCount(), 1);
    // Two seconds would have been enough to complete the first tween had it survived.
    for (int i = 0; i < 20; ++i) tweens.step(0.1f);
    EXPECT_EQ(firstDone, 0);
}

TEST_F(TweenerTest, PunchShakesAndEndsWhereItStarted) {
    object->localScale = {2, 2, 2};
    tweens.punchScale(*object, {0.5f, 0.5f, 0}, 0.5f).setEase(Ease::Linear);
    tweens.step(0);
    float largest = 0;
    // Eight steps of 0.0625 make up the full 0.5 seconds. The scale may stray from 2 by no more
    // than the punch of 0.5, and must be exactly 2 again at the end.
    for (int i = 0; i < 8; ++i) {
        tweens.step(0.0625f);
        largest = std::max(largest, std::abs(object->localScale.x - 2));
        EXPECT_LE(std::abs(object->localScale.x - 2), 0.5f);
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_EQ(object->localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenerTest, AGoneTargetEndsItsTweensSilently) {
    int calls = 0;
    tweens.scale(*object, {0, 0, 0}, 1.0f).onUpdate([&](float) { ++calls; }).onComplete([&] { ++calls; });
    tweens.step(0);
    // Beginning the tween may already have reported a first value, so the counter is reset to
    // watch just what follows the loss of the target.
    calls = 0;
    // Gives up the fixture's pointer. A running tween must not keep its target alive, nor call
    // back for it afterwards.
    object.reset();
    tweens.step(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.runningCount(), 0);
}

TEST_F(TweenerTest, CancelAllRunsNoCompletion) {
    int completions = 0;
    tweens.move(*object, {1, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    tweens.value(*object, 0, 1, 1.0f).onComplete([&] { ++completions; });
    tweens.step(0);
    // Covers tweens of different kinds on one object: the move and the plain value both end here.
    tweens.cancelAll(*object);
    EXPECT_FALSE(tweens.isTweening(*object));
    tweens.step(2.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenerTest, ATweenMadeInACompletionBeginsAtTheNextStep) {
    bool secondStarted = false;
    tweens.value(*object, 0, 1, 0).onComplete([&] {
        // Adds a tween while the service is still stepping the list. Even with zero duration it
        // has to wait, otherwise a chain of completions could go on without end inside one step.
        tweens.value(*object, 0, 1, 0).onStart([&] { secondStarted = true; });
    });
    tweens.step(0.1f);
    EXPECT_FALSE(secondStarted);
    tweens.step(0.1f);
    EXPECT_TRUE(secondStarted);
}

// Destroying an object in the middle of its tweens: hidden at once, no more callbacks.
TEST(TweenerInTheEngine, ADestroyedObjectEndsItsTweensWithoutCompletion) {
    Headless run;
    Engine& engine = run.engine();
    GameObject* panel = engine.createObject("panel");
    int completions = 0;
    engine.tweens().scale(*panel, {0, 0, 0}, 0.2f).onComplete([&] { ++completions; });
    run.frame(0.1f);
    engine.destroy(panel);
    // Checked before another frame runs: destroy ends the tweens itself rather than leaving that
    // to the next step.
    EXPECT_FALSE(engine.tweens().isTweening(*panel));
    run.seconds(0.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.tweens().runningCount(), 0);
}

TEST(TweenerOwnership, ATargetNoSceneOwnsIsIgnoredWithALogLine) {
    testing::LogCapture log;
    // Lives on the stack, so no shared_ptr owns it and its lifetime cannot be tracked.
    GameObject loose("loose");
    Tweener tweens;
    // A duration of 0 would apply the new scale at the first step, so an unchanged scale shows
    // that the tween was never accepted.
    tweens.scale(loose, {2, 2, 2}, 0);
    tweens.step(0.1f);
    EXPECT_EQ(loose.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
} // namespace tessera
