// The window's events become one snapshot a frame, and quick presses survive.
#include "desktop/input_collector.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Each test feeds events to a fresh InputCollector and reads them back through next(), where one
// call stands for one frame. A snapshot shows at most one change of the held state, so a press and
// release that arrive together need two calls to come out. Positions travel with the edge they
// belong to, and a later move waits its turn. Because the calls are counted as frames, an extra
// next() would shift the expectations after it.
TEST(InputCollector, QuickClickWithinOneFrameIsHeldOneFrameThenReleased) {
    InputCollector in;
    in.mouseDown({10, 20});
    in.mouseUp({12, 22});
    InputSnapshot first = in.next();
    EXPECT_TRUE(first.pointerHeld);
    EXPECT_EQ(first.pointer, (Vec2{10, 20}));
    InputSnapshot second = in.next();
    EXPECT_FALSE(second.pointerHeld);
    EXPECT_EQ(second.pointer, (Vec2{12, 22}));
}

TEST(InputCollector, ReleaseAndPressWithinOneFrameKeepBothEdges) {
    InputCollector in;
    in.mouseDown({1, 1});
    // This call uses up the first press, so the release and the second press below fall into the
    // same frame.
    EXPECT_TRUE(in.next().pointerHeld);
    in.mouseUp({1, 1});
    in.mouseDown({5, 5});
    // The release has to show although the button is already down again; merging the two would
    // look like one unbroken hold.
    EXPECT_FALSE(in.next().pointerHeld);
    InputSnapshot again = in.next();
    EXPECT_TRUE(again.pointerHeld);
    EXPECT_EQ(again.pointer, (Vec2{5, 5}));
}

// A move the window system reports in the same frame as a release (the pointer entering
// the window as another one closes) once turned a tap into a drag and lost it.
TEST(InputCollector, AMoveAfterAReleaseWaitsForTheNextFrame) {
    InputCollector in;
    in.mouseDown({10, 20});
    in.mouseUp({10, 20});
    in.mouseMove({270, 480});
    InputSnapshot pressed = in.next();
    EXPECT_TRUE(pressed.pointerHeld);
    EXPECT_EQ(pressed.pointer, (Vec2{10, 20}));
    InputSnapshot released = in.next();
    EXPECT_FALSE(released.pointerHeld);
    EXPECT_EQ(released.pointer, (Vec2{10, 20}));
    EXPECT_EQ(in.next().pointer, (Vec2{270, 480}));
}

TEST(InputCollector, AMoveBetweenPressAndReleaseWaitsForTheFrameAfterThePress) {
    InputCollector in;
    in.mouseDown({10, 20});
    in.mouseMove({270, 480});
    in.mouseUp({10, 20});
    // The jump to {270, 480} must not show in the press frame, even though it was reported before
    // the release.
    EXPECT_EQ(in.next().pointer, (Vec2{10, 20}));
    InputSnapshot released = in.next();
    EXPECT_FALSE(released.pointerHeld);
    EXPECT_EQ(released.pointer, (Vec2{10, 20}));
}

TEST(InputCollector, MovesWhileHeldMergeIntoTheLastPosition) {
    InputCollector in;
    in.mouseDown({0, 0});
    // Takes the press out first. Left queued, it would hold the moves back, as in the test above,
    // and s would report {0, 0}.
    in.next();
    in.mouseMove({3, 4});
    in.mouseMove({6, 8});
    InputSnapshot s = in.next();
    EXPECT_TRUE(s.pointerHeld);
    EXPECT_EQ(s.pointer, (Vec2{6, 8}));
}

TEST(InputCollector, FingersGiveTouchesAndTheFirstFingerIsThePointer) {
    InputCollector in;
    in.fingerDown(7, {100, 100});
    in.fingerDown(9, {200, 300});
    InputSnapshot both = in.next();
    ASSERT_EQ(both.touches.size(), 2u);
    EXPECT_TRUE(both.pointerHeld);
    EXPECT_EQ(both.pointer, (Vec2{100, 100}));

    // Finger 9 is still down, so the pointer stays held and passes to it, jumping from {100, 100}
    // to {200, 300} without a release.
    in.fingerUp(7);
    InputSnapshot one = in.next();
    ASSERT_EQ(one.touches.size(), 1u);
    EXPECT_TRUE(one.pointerHeld);
    EXPECT_EQ(one.pointer, (Vec2{200, 300}));
}

TEST(InputCollector, QuickTapReleasesWhereTheFingerWas) {
    InputCollector in;
    in.fingerDown(1, {40, 50});
    // fingerUp carries no position, so the release at {42, 51} depends on the collector
    // remembering this move.
    in.fingerMove(1, {42, 51});
    in.fingerUp(1);
    EXPECT_TRUE(in.next().pointerHeld);
    InputSnapshot up = in.next();
    EXPECT_FALSE(up.pointerHeld);
    EXPECT_TRUE(up.touches.empty());
    EXPECT_EQ(up.pointer, (Vec2{42, 51}));
}

TEST(InputCollector, WheelAndBackKeyLastOneFrame) {
    InputCollector in;
    in.wheel(1);
    in.wheel(0.5f);
    in.backKey();
    InputSnapshot s = in.next();
    EXPECT_FLOAT_EQ(s.wheel, 1.5f);
    EXPECT_TRUE(s.backKey);
    InputSnapshot after = in.next();
    EXPECT_EQ(after.wheel, 0);
    EXPECT_FALSE(after.backKey);
}

TEST(InputCollector, LosingTheFocusReleasesEverything) {
    InputCollector in;
    in.mouseDown({1, 1});
    in.fingerDown(3, {2, 2});
    // Delivers the presses first, so the next snapshot can show the release at once.
    in.next();
    in.releaseAll();
    InputSnapshot s = in.next();
    EXPECT_FALSE(s.pointerHeld);
    EXPECT_TRUE(s.touches.empty());
}

} // namespace
} // namespace tessera
