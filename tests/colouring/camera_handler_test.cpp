// Zoom and pan on their own: a picture sprite and the view controller, no painting.
#include "colouring/camera_handler.h"
#include "engine/engine.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

using Gesture = CameraHandler::MouseGesture;

// A 20.25 x 20 picture under a view of size 20 on a 1080 x 1920 screen: it spans 0.9 of
// the width and 0.5 of the height, the numbers of the limits example.
struct ViewRig {
    Headless headless;
    Engine& engine = headless.engine();
    GameObject* picture = nullptr;
    CameraHandler* handler = nullptr;

    ViewRig() {
        engine.registerScene("View", [this](Engine& e) {
            e.view().orthographicSize = 20;
            picture = e.createObject("picture");
            picture->spriteRenderer.emplace().sprite = makeSprite(makeTexture(81, 80), {0.5f, 0.5f}, 4);
            handler = &e.createObject("Main Camera")->addBehaviour<CameraHandler>();
            handler->ReferenceImage = picture;
        });
        engine.loadScene("View");
        headless.input().pointer = {540, 960}; // the wheel turns over the centre unless a test moves it
        headless.frame();
    }

    float size() const { return engine.view().orthographicSize; }
    // The point of the picture (in its own units) under a screen position, origin top left.
    Vec2 pictureAt(Vec2 screen) const {
        const Vec3 world = engine.view().screenToWorldPoint({screen.x, 1920 - screen.y, 100});
        return {world.x - at().x, world.y - at().y};
    }
    Vec3 at() const { return picture->position(); }
    // Pixels of the 1920-high screen per world unit at the current size.
    float pixelsPerUnit() const { return 1920.0f / (2 * size()); }
    // In to size 12, with room to pan; the next press counts as a view gesture, as the
    // painting input would judge an early move.
    void zoomInToPan() {
        headless.wheel(30);
        handler->mouseGesture = Gesture::gesture;
    }
    // Press at the centre, drag by (dx, dy) world units in one move, release.
    void drag(float dx, float dy) {
        headless.press(540, 960);
        headless.move(540 + dx * pixelsPerUnit(), 960 - dy * pixelsPerUnit());
        headless.release();
    }
};

TEST(ViewZoom, PinchChangesTheSizeByTheFingerDistanceOverFifteen) {
    ViewRig rig;
    rig.headless.touches({400, 960}, {600, 960}); // the first pinch frame only records
    EXPECT_FLOAT_EQ(rig.size(), 20);
    rig.headless.touches({400, 960}, {630, 960}); // 30 px apart -> 2 closer
    EXPECT_FLOAT_EQ(rig.size(), 18);
    rig.headless.touches({400, 960}, {615, 960}); // 15 px together -> 1 further
    EXPECT_FLOAT_EQ(rig.size(), 19);
    EXPECT_EQ(rig.handler->mouseGesture, Gesture::gesture);
}

TEST(ViewZoom, ANewPinchStartsFromItsOwnFirstFrame) {
    ViewRig rig;
    rig.headless.touches({400, 960}, {600, 960});
    rig.headless.lift();
    rig.headless.touches({100, 960}, {900, 960}); // far apart, but a fresh pinch
    EXPECT_FLOAT_EQ(rig.size(), 20);
}

struct WheelCase {
    const char* name;
    std::vector<float> steps;
    float size;
};

class ViewWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(ViewWheel, ZoomsByFourFifteenthsPerStepWithinEightAndTheStartSize) {
    ViewRig rig;
    for (float step : GetParam().steps) rig.headless.wheel(step);
    EXPECT_NEAR(rig.size(), GetParam().size, 1e-5f);
    EXPECT_EQ(rig.handler->mouseGesture, Gesture::nothing); // no button down: no press to take over
}

INSTANTIATE_TEST_SUITE_P(Steps, ViewWheel,
                         ::testing::Values(WheelCase{"OneIn", {1}, 20 - 4.0f / 15}, WheelCase{"InAndOut", {1, -1}, 20},
                                           WheelCase{"ThirtyIn", {30}, 12}, WheelCase{"ClampedAtEight", {100}, 8},
                                           WheelCase{"ClampedAtStart", {-5}, 20},
                                           WheelCase{"OutFromEight", {100, -1}, 8 + 4.0f / 15}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnchorCase {
    const char* name;
    Vec2 pointer;               // screen pixels, origin top left
    std::vector<float> before;  // notches that set the scene up, then one more is checked
    float notch;
};

class ViewWheelAnchor : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(ViewWheelAnchor, KeepsThePointUnderThePointerWithinATenthOfACell) {
    ViewRig rig;
    const AnchorCase& c = GetParam();
    rig.headless.input().pointer = c.pointer;
    for (float step : c.before) rig.headless.wheel(step);
    const Vec2 under = rig.pictureAt(c.pointer);
    const float sizeBefore = rig.size();
    rig.headless.wheel(c.notch);
    ASSERT_NE(rig.size(), sizeBefore);
    const Vec2 after = rig.pictureAt(c.pointer);
    EXPECT_NEAR(after.x, under.x, 0.1f);
    EXPECT_NEAR(after.y, under.y, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Notches, ViewWheelAnchor,
                         ::testing::Values(AnchorCase{"InOffCentre", {300, 700}, {}, 1},
                                           AnchorCase{"InAtACorner", {80, 1500}, {}, 1},
                                           AnchorCase{"FurtherInWhenClose", {700, 1100}, {20}, 3},
                                           AnchorCase{"OutWithinTheLimits", {600, 1000}, {25}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewWheelAnchor, TheLimitsStillPushThePictureBackInside) {
    ViewRig rig;
    rig.headless.input().pointer = {1060, 20}; // far beyond the picture's top-right corner
    rig.headless.wheel(30);
    const Rect bounds = rig.picture->spriteBounds();
    EXPECT_GE(bounds.x, rig.handler->minX - 1e-4f);
    EXPECT_LE(bounds.xMax(), rig.handler->maxX + 1e-4f);
    EXPECT_GE(bounds.y, rig.handler->minY - 1e-4f);
    EXPECT_LE(bounds.yMax(), rig.handler->maxY + 1e-4f);
    rig.headless.wheel(-30); // all the way out: back where it started, wherever the pointer is
    EXPECT_NEAR(rig.at().x, 0, 1e-4f);
    EXPECT_NEAR(rig.at().y, 0, 1e-4f);
}

TEST(ViewLimits, FollowTheZoomAsInTheWorkedExample) {
    ViewRig rig;
    CameraHandler& h = *rig.handler;
    EXPECT_FLOAT_EQ(h.screenRatio, 0.5625f);
    EXPECT_FLOAT_EQ(h.xRatio, 0.9f);
    EXPECT_FLOAT_EQ(h.yRatio, 0.5f);
    EXPECT_FLOAT_EQ(h.default_minX, -10.125f);
    EXPECT_FLOAT_EQ(h.default_maxY, 10);

    rig.headless.wheel(30); // size 12
    EXPECT_NEAR(h.minX, h.default_minX - 4.05f, 1e-4f);
    EXPECT_NEAR(h.maxX, h.default_maxX + 4.05f, 1e-4f);
    EXPECT_NEAR(h.minY, h.default_minY - 4, 1e-4f);
    EXPECT_NEAR(h.maxY, h.default_maxY + 4, 1e-4f);
}

TEST(ViewPan, FirstFrameOnlyRecordsThenFollowsThePointer) {
    ViewRig rig;
    rig.zoomInToPan();
    rig.headless.press(540, 960);
    EXPECT_EQ(rig.at(), (Vec3{0, 0, 0}));
    rig.headless.move(540 + rig.pixelsPerUnit(), 960);
    EXPECT_NEAR(rig.at().x, 1, 1e-4f);
    rig.headless.release();
    rig.headless.press(100, 300); // a jump between presses is no movement
    EXPECT_NEAR(rig.at().x, 1, 1e-4f);
    EXPECT_NEAR(rig.at().y, 0, 1e-4f);
}

TEST(ViewPan, RefusesEachAxisOnItsOwn) {
    ViewRig rig;
    rig.zoomInToPan();  // limits 4.05 and 4 beyond the edges
    rig.drag(-5, 0.5f);     // the left edge would pass minX
    EXPECT_NEAR(rig.at().x, 0, 1e-4f);
    EXPECT_NEAR(rig.at().y, 0.5f, 1e-4f);
}

TEST(ViewPan, NoPanAtTheStartSize) {
    ViewRig rig;
    rig.handler->mouseGesture = Gesture::gesture;
    rig.drag(1, 1);
    EXPECT_EQ(rig.at(), (Vec3{0, 0, 0}));
}

TEST(ViewPan, ThreeFingersPanWithThePrimaryInsteadOfPinching) {
    ViewRig rig;
    rig.zoomInToPan();
    rig.headless.input().pointerHeld = true;
    rig.headless.input().pointer = {540, 960};
    rig.headless.input().touches = {{540, 960}, {200, 200}, {800, 200}};
    rig.headless.frame();
    rig.headless.move(540 + rig.pixelsPerUnit(), 960);
    EXPECT_FLOAT_EQ(rig.size(), 12);
    EXPECT_NEAR(rig.at().x, 1, 1e-4f);
}

TEST(ViewZoom, ZoomingFullyOutPutsThePictureBackWhereItStarted) {
    ViewRig rig;
    rig.zoomInToPan();
    rig.drag(3, -2);
    ASSERT_NE(rig.at(), (Vec3{0, 0, 0}));
    rig.headless.wheel(-15); // halfway out: pushed back inside the narrower limits
    EXPECT_LE(rig.picture->spriteBounds().xMax(), rig.handler->maxX + 1e-4f);
    rig.headless.wheel(-15);
    EXPECT_FLOAT_EQ(rig.at().x, 0);
    EXPECT_FLOAT_EQ(rig.at().y, 0);
}

TEST(ViewZoom, NothingMovesWhileAControlHoldsTheFocus) {
    ViewRig rig;
    GameObject* control = rig.engine.createObject("slider");
    rig.engine.setFocused(control);
    rig.headless.wheel(3);
    EXPECT_FLOAT_EQ(rig.size(), 20);
    EXPECT_EQ(rig.handler->mouseGesture, Gesture::nothing);
}

struct FadeCase {
    const char* name;
    float size, alpha;
};

class ViewFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(ViewFade, ThePictureFadesInBetweenSizes21And38) {
    ViewRig rig;
    rig.handler->smoothTransition(GetParam().size);
    EXPECT_NEAR(rig.picture->spriteRenderer->colour.a, GetParam().alpha, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewFade,
                         ::testing::Values(FadeCase{"Closest", 8, 0}, FadeCase{"At21", 21, 0},
                                           FadeCase{"Halfway", 29.5f, 0.5f}, FadeCase{"At38", 38, 1},
                                           FadeCase{"Beyond", 50, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessera
