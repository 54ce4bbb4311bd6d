/*
 * Checks when coroutines and delayed calls run, frame by frame. A routine runs at once up to its
 * first wait, then resumes from the frames that the headless engine is told to step. Both routines
 * and delayed calls belong to an object and end with it, or earlier through a handle or a cancel
 * by name. Tests record progress in a shared log or in counters, and the exact number of frames
 * stepped is part of what they check.
 */
#include "support/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

class RoutineTest : public ::testing::Test {
  protected:
    Headless headless;
    Engine& engine = headless.engine();
    GameObject* owner = nullptr;
    std::vector<std::string> log;

    void SetUp() override { owner = engine.createObject("owner"); }
};

// The coroutine keeps a copy of seconds but only a reference to log, so the log must outlive the
// routine.
Routine waitThenMark(float seconds, std::vector<std::string>& log) {
    log.push_back("begun");
    co_await WaitSeconds{seconds};
    log.push_back("over");
}

// Frames of a fixed dt until the routine is over: the wait ends in the first frame whose
// summed dt (counted from the frame after the one it began in) reaches the wait.
struct SecondsCase {
    float wait;
    float dt;
    int framesUntilOver;
};

class WaitSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsTest, EndsInTheFrameWhereTheSummedDtReachesTheWait) {
    const SecondsCase c = GetParam();
    engine.startRoutine(*owner, waitThenMark(c.wait, log));
    ASSERT_EQ(log, (std::vector<std::string>{"begun"})); // ran at once up to its wait
    // Steps all but the last expected frame, checking that nothing is over yet; the frame after
    // the loop must end the wait.
    for (int i = 1; i < c.framesUntilOver; ++i) {
        headless.frame(c.dt);
        ASSERT_EQ(log.size(), 1u) << "over early, in frame " << i;
    }
    headless.frame(c.dt);
    EXPECT_EQ(log.back(), "over");
}

// With 0.3 six frames sum to 1.8 and the seventh reaches 2.1. The 1/60 case adds up 120 rounded
// floats, so it also pins how a tiny shortfall is treated. A wait of zero still takes one frame,
// and a dt longer than the wait ends it in one.
INSTANTIATE_TEST_SUITE_P(FixedDt, WaitSecondsTest,
                         ::testing::Values(SecondsCase{2, 0.25f, 8}, SecondsCase{2, 0.5f, 4}, SecondsCase{2, 0.3f, 7},
                                           SecondsCase{2, 1.0f / 60, 120}, SecondsCase{0, 0.1f, 1},
                                           SecondsCase{1.5f, 2, 1}));

TEST_F(RoutineTest, ABeganWaitDoesNotCountTheFrameItBeganIn) {
    struct Starter : Behaviour {
        std::vector<std::string>* log;
        void start() override { engine().startRoutine(gameObject(), waitThenMark(0.5f, *log)); }
    };
    // start has not run yet when addBehaviour returns, so there is still time to set the pointer
    // it uses.
    owner->addBehaviour<Starter>().log = &log;
    headless.frame(0.5f); // started during this frame's updates
    // This frame's dt equals the whole wait, so counting it would have ended the routine already.
    EXPECT_EQ(log.size(), 1u);
    headless.frame(0.5f);
    EXPECT_EQ(log.back(), "over");
}

Routine eachKindOfWait(std::vector<std::string>& log, const bool& flag) {
    co_await WaitNextFrame{};
    log.push_back("next frame");
    co_await WaitEndOfFrame{};
    log.push_back("end of frame");
    // The lambda refers to the caller's flag, so a later change is seen when the condition is next
    // tested.
    co_await WaitUntil{[&flag] { return flag; }};
    log.push_back("until");
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndUntilResumeWhenTheirWaitIsOver) {
    bool flag = false;
    engine.startRoutine(*owner, eachKindOfWait(log, flag));
    EXPECT_TRUE(log.empty());
    headless.frame(); // next frame, then the end of that same frame
    EXPECT_EQ(log, (std::vector<std::string>{"next frame", "end of frame"}));
    // The condition stays false for three frames, and the routine must not move on.
    headless.frames(3);
    EXPECT_EQ(log.size(), 2u);
    flag = true;
    headless.frame();
    EXPECT_EQ(log.back(), "until");
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTheTweensOfTheFrame) {
    std::vector<std::string> order;
    engine.tweens().value(*owner, 0, 1, 10).onStart([&] { order.push_back("tween"); });
    // The vector is passed as a parameter and not captured: parameters are kept in the coroutine's
    // frame, while captures would die with this temporary lambda before the routine resumes.
    engine.startRoutine(*owner, [](std::vector<std::string>& o) -> Routine {
        co_await WaitEndOfFrame{};
        o.push_back("end of frame");
    }(order));
    headless.frame();
    EXPECT_EQ(order, (std::vector<std::string>{"tween", "end of frame"}));
}

// Has no end of its own, so it stops only when its owner goes or its handle is stopped.
Routine forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await WaitNextFrame{};
    }
}

TEST_F(RoutineTest, EndsWithItsOwnerOrItsHandle) {
    int byOwner = 0, byHandle = 0;
    GameObject* other = engine.createObject("other");
    engine.startRoutine(*owner, forever(byOwner));
    RoutineHandle handle = engine.startRoutine(*other, forever(byHandle));
    headless.frames(2);
    // One tick when started and one in each of the two frames.
    EXPECT_EQ(byOwner, 3);
    engine.destroy(owner);
    handle.stop();
    EXPECT_FALSE(handle.running());
    headless.frames(3);
    EXPECT_EQ(byOwner, 3);
    EXPECT_EQ(byHandle, 3);
}

TEST_F(RoutineTest, AHandleStopsRunningWhenTheRoutineFinishes) {
    RoutineHandle handle = engine.startRoutine(*owner, waitThenMark(0.1f, log));
    EXPECT_TRUE(handle.running());
    headless.frame(0.1f);
    EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, DelayedCallsRunOnceWhenDueAndCanBeCancelledByName) {
    int hides = 0, resets = 0;
    engine.invoke(*owner, "hideAlertMessage", 1.5f, [&] { ++hides; });
    engine.invoke(*owner, "nowYoucanReset", 1.0f, [&] { ++resets; });
    EXPECT_TRUE(engine.isInvoking(*owner, "hideAlertMessage"));
    headless.frame(0.5f);
    headless.frame(0.5f);
    // Two frames of 0.5 reach the 1.0 delay, while the other call still has 0.5 to go and can be
    // cancelled.
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(engine.isInvoking(*owner, "nowYoucanReset"));
    engine.cancelInvoke(*owner, "hideAlertMessage");
    EXPECT_FALSE(engine.isInvoking(*owner, "hideAlertMessage"));
    headless.frames(120);
    EXPECT_EQ(hides, 0);
    // Still 1 after many more frames, so a delayed call does not repeat.
    EXPECT_EQ(resets, 1);
}

TEST_F(RoutineTest, CancellingOneOwnersCallLeavesTheSameNameOfAnother) {
    GameObject* other = engine.createObject("other");
    int mine = 0, theirs = 0;
    engine.invoke(*owner, "setActiveFalse", 0.2f, [&] { ++mine; });
    engine.invoke(*other, "setActiveFalse", 0.2f, [&] { ++theirs; });
    // A pending call is identified by owner and name together, so the other object's call stays
    // due.
    engine.cancelInvoke(*owner, "setActiveFalse");
    headless.frame(0.2f);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
}

TEST_F(RoutineTest, DelayedCallsEndWithTheirOwner) {
    int calls = 0;
    engine.invoke(*owner, "onCompleteAchievement", 0.5f, [&] { ++calls; });
    engine.destroy(owner);
    EXPECT_FALSE(engine.isInvoking(*owner, "onCompleteAchievement"));
    // Twice the delay, so the call would have run here had it outlived its owner.
    headless.frame(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTest, ACallMayScheduleTheNextOneForALaterFrame) {
    int calls = 0;
    // A named std::function lets the lambda schedule itself again. It is captured by reference, so
    // it must stay alive while frames are stepped.
    std::function<void()> again = [&] {
        ++calls;
        engine.invoke(*owner, "poll", 0.05f, again);
    };
    engine.invoke(*owner, "poll", 0.05f, again);
    headless.frame(0.05f);
    // The call scheduled from inside this one waits for a later frame; run in the same pass, it
    // could keep rescheduling itself without end.
    EXPECT_EQ(calls, 1);
    headless.frame(0.05f);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace tessera
