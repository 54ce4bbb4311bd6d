// The minimap: shown only while zoomed in, and a press or drag on it moves the view there,
// never past the view controller's limits and never painting.
#include "colouring/minimap.h"
#include "colouring/screen_rig.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

struct MinimapScreen : ::testing::Test {
    ScreenRig rig;
    GameObject* card = nullptr;
    GameObject* picture = nullptr;

    void SetUp() override {
        rig.builtIn(0, 3, pictureOf(40, 30, [](int x, int) { return x < 20 ? kRed : kBlue; }), greyOf(40, 30));
        rig.open();
        const Minimap* minimap = rig.engine.find("minimapHolder")->getBehaviour<Minimap>();
        card = minimap->card;
        picture = minimap->picture;
    }
    void zoomTo(float size) {
        rig.view->zoomingCamera((rig.engine.view().orthographicSize - size) * 15);
        rig.headless.frame();
    }
    // A point of the minimap's picture, in shares of its width and height.
    Vec2 on(float u, float v) const {
        const Rect r = picture->worldRect();
        return rig.headless.canvasToTopLeftScreen({r.x + u * r.w, r.y + v * r.h});
    }
    Rect bounds() const { return rig.gm->spriteController->spriteBounds(); }
};

TEST_F(MinimapScreen, ShowsOnlyWhileZoomedInPastTheThreshold) {
    EXPECT_FALSE(card->activeSelf());
    zoomTo(rig.view->default_OrthSize * 0.8f);
    EXPECT_FALSE(card->activeSelf());
    zoomTo(8);
    EXPECT_TRUE(card->activeSelf());
    zoomTo(rig.view->default_OrthSize);
    EXPECT_FALSE(card->activeSelf());
}

TEST_F(MinimapScreen, ItsCardNeverReachesThePalette) {
    zoomTo(8);
    const Rect bar = rig.gm->ScrollerBar->worldRect();
    EXPECT_GT(card->worldRect().y, bar.yMax());
}

TEST_F(MinimapScreen, APressBringsThatPointToTheMiddleOfTheView) {
    zoomTo(8);
    // Cell (10, 15) is a quarter across and half up: it comes to the world origin.
    const Vec2 at = on(0.25f, 0.5f);
    rig.headless.press(at.x, at.y);
    rig.headless.release();
    EXPECT_NEAR(bounds().x + 0.25f * bounds().w, 0, 0.05f);
    EXPECT_NEAR(bounds().y + 0.5f * bounds().h, 0, 0.05f);
    EXPECT_EQ(rig.gm->totalColorPixels, 0);
    EXPECT_EQ(rig.view->mouseGesture, CameraHandler::MouseGesture::nothing);
}

TEST_F(MinimapScreen, ACornerStopsAtTheViewLimits) {
    zoomTo(8);
    const Vec2 corner = on(1, 1);
    rig.headless.press(corner.x, corner.y);
    rig.headless.release();
    // The top right corner would need the picture further down and left than the limits allow.
    EXPECT_NEAR(bounds().x, rig.view->minX, 1e-3f);
    EXPECT_NEAR(bounds().y, rig.view->minY, 1e-3f);
    EXPECT_GT(bounds().xMax(), 0);
}

TEST_F(MinimapScreen, ADragFollowsThePointerAndHoldingStillPaintsNothing) {
    zoomTo(8);
    const Vec2 left = on(0.3f, 0.5f), middle = on(0.5f, 0.5f);
    rig.headless.press(left.x, left.y);
    EXPECT_NEAR(bounds().x + 0.3f * bounds().w, 0, 0.05f);
    rig.headless.seconds(0.5f); // long enough for hold-to-paint over the picture
    rig.headless.move(middle.x, middle.y);
    EXPECT_NEAR(bounds().x + 0.5f * bounds().w, 0, 0.05f);
    rig.headless.release();
    EXPECT_EQ(rig.gm->totalColorPixels, 0);
    EXPECT_FALSE(rig.gm->brush->activeSelf());
}

TEST_F(MinimapScreen, TheViewRectangleIsTheShownPartOfThePicture) {
    zoomTo(8);
    const Vec2 at = on(0.25f, 0.5f);
    rig.headless.press(at.x, at.y);
    rig.headless.release();
    const GameObject* frame = rig.engine.find("viewRect");
    const View& view = rig.engine.view();
    const float halfW = view.orthographicSize * view.screenWidth() / view.screenHeight();
    const float u0 = std::max(0.0f, (-halfW - bounds().x) / bounds().w);
    EXPECT_NEAR(frame->rect->anchorMin.x, u0, 1e-4f);
    EXPECT_NEAR(frame->rect->anchorMax.y, (view.orthographicSize - bounds().y) / bounds().h, 1e-4f);
}

TEST_F(MinimapScreen, HiddenInThePreview) {
    zoomTo(8);
    ASSERT_TRUE(card->activeSelf());
    rig.gm->isDone = true;
    rig.headless.frame();
    EXPECT_FALSE(card->activeSelf());
}

} // namespace
} // namespace tessera::testing
