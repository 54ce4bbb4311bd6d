#include "colouring/camera_handler.h"

#include "colouring/game_manager.h"
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {

constexpr float kClosestViewSize = 8;
constexpr float kPixelsPerSizeStep = -15; // finger-distance pixels per unit of view size
constexpr float kWheelStep = 4;           // one wheel notch counts as 4 pixels of pinch
constexpr float kFadeStartSize = 21;      // the reference picture is invisible up to here
constexpr float kFadeEndSize = 38;        // and fully shown from here
constexpr float kPointerDepth = 100;

float distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

void CameraHandler::start() {
    const View& view = engine().view();
    screenRatio = static_cast<float>(view.screenWidth()) / static_cast<float>(view.screenHeight());
    if (!gameManager) gameManager = gameObject().getBehaviour<GameManager>();
    CameraInitialization();
}

// The start-up size and edges are the outermost the player can reach: zooming all the
// way out puts the picture back exactly here.
void CameraHandler::CameraInitialization() {
    default_OrthSize = engine().view().orthographicSize;
    const Rect bounds = ReferenceImage ? ReferenceImage->spriteBounds() : Rect{};
    if (ReferenceImage) startPosition_ = ReferenceImage->position();
    default_minX = minX = bounds.x;
    default_minY = minY = bounds.y;
    default_maxX = maxX = bounds.xMax();
    default_maxY = maxY = bounds.yMax();
    const float visibleHeight = 2 * default_OrthSize;
    xRatio = bounds.w / (visibleHeight * screenRatio);
    yRatio = bounds.h / visibleHeight;
}

void CameraHandler::update(float) {
    pannedThisFrame_ = false;
    pinchedThisFrame_ = false;
    // A control that holds the input (the palette, a slider) keeps the view still.
    if (!engine().focused()) {
        if (engine().input().touchCount() > 0)
            handleTouch();
        else
            handleMouse();
    }
    isPanning = pannedThisFrame_;
    pinchedLastFrame_ = pinchedThisFrame_;
}

void CameraHandler::handleTouch() {
    const Input& input = engine().input();
    if (input.touchCount() == 2) {
        enterGesture();
        touching();
    } else if (mouseGesture == MouseGesture::gesture && input.getMouseButton()) {
        pannning();
    }
}

void CameraHandler::handleMouse() {
    const Input& input = engine().input();
    const float wheel = input.mouseScrollDelta();
    if (wheel != 0) {
        // A wheel has no release to end a gesture: with no button down it only zooms, so
        // the next press is judged afresh. A held press becomes a view gesture.
        if (input.getMouseButton()) enterGesture();
        zoomAtPointer(wheel * kWheelStep);
    }
    if (mouseGesture == MouseGesture::gesture && input.getMouseButton()) pannning();
}

// The point of the picture under the pointer stays there, so a zoom needs no pan after it;
// the limits still have the last word.
void CameraHandler::zoomAtPointer(float offset) {
    const Vec2 before = pointerWorld();
    resize(offset);
    if (!ReferenceImage) return;
    if (engine().view().orthographicSize >= default_OrthSize) {
        // All the way out the limits leave only the start-up place; set it, not summed shifts.
        ReferenceImage->setPosition(startPosition_);
        return;
    }
    const Vec2 shift = pointerWorld() - before;
    ReferenceImage->setPosition(ReferenceImage->position() + Vec3{shift.x, shift.y, 0});
    ZommingOutResettingImage();
}

Vec2 CameraHandler::pointerWorld() const {
    const Vec3 mouse = engine().input().mousePosition();
    return engine().view().screenToWorldPoint({mouse.x, mouse.y, kPointerDepth}).xy();
}

// A pinch or the wheel takes the press over: hold-to-paint ends at once.
void CameraHandler::enterGesture() {
    if (mouseGesture == MouseGesture::consectiveColoring && gameManager && gameManager->brush)
        gameManager->brush->setActive(false);
    mouseGesture = MouseGesture::gesture;
}

void CameraHandler::touching() {
    const Input& input = engine().input();
    const Vec3 finger1 = input.getTouch(0).position;
    const Vec3 finger2 = input.getTouch(1).position;
    if (pinchedLastFrame_) zoomingCamera(distance(finger1, finger2) - distance(LastFinger1Pos, LastFinger2Pos));
    LastFinger1Pos = finger1;
    LastFinger2Pos = finger2;
    pinchedThisFrame_ = true;
}

void CameraHandler::zoomingCamera(float offset) {
    resize(offset);
    ZommingOutResettingImage();
}

void CameraHandler::resize(float offset) {
    View& view = engine().view();
    float size = view.orthographicSize + offset / kPixelsPerSizeStep;
    // The lower bound is tested first: with a start-up size below 8 every step ends at 8.
    if (size < kClosestViewSize)
        size = kClosestViewSize;
    else if (size > default_OrthSize)
        size = default_OrthSize;
    view.orthographicSize = size;
    smoothTransition(size);
    UpdateTheLimit();
}

// The closer the view, the further the picture may travel beyond its start-up edges, in
// proportion to how much of the screen it spans.
void CameraHandler::UpdateTheLimit() {
    const float zoomedIn = default_OrthSize - engine().view().orthographicSize;
    const float horizontal = zoomedIn * screenRatio * xRatio;
    const float vertical = zoomedIn * yRatio;
    minX = default_minX - horizontal;
    maxX = default_maxX + horizontal;
    minY = default_minY - vertical;
    maxY = default_maxY + vertical;
}

void CameraHandler::ZommingOutResettingImage() {
    if (!ReferenceImage) return;
    const Rect bounds = ReferenceImage->spriteBounds();
    Vec3 position = ReferenceImage->position();
    if (bounds.x < minX)
        position.x += minX - bounds.x;
    else if (bounds.xMax() > maxX)
        position.x -= bounds.xMax() - maxX;
    if (bounds.y < minY)
        position.y += minY - bounds.y;
    else if (bounds.yMax() > maxY)
        position.y -= bounds.yMax() - maxY;
    ReferenceImage->setPosition(position);
}

// Each axis is refused on its own: a drag past a side limit still slides along the other.
void CameraHandler::pannning() {
    pannedThisFrame_ = true;
    const Vec2 world = pointerWorld();
    if (!isPanning || !ReferenceImage) {
        lastMouseWorldPos = world;
        return;
    }
    const Vec2 move = world - lastMouseWorldPos;
    lastMouseWorldPos = world;
    const Rect bounds = ReferenceImage->spriteBounds();
    Vec3 position = ReferenceImage->position();
    if (bounds.x + move.x >= minX && bounds.xMax() + move.x <= maxX) position.x += move.x;
    if (bounds.y + move.y >= minY && bounds.yMax() + move.y <= maxY) position.y += move.y;
    ReferenceImage->setPosition(position);
}

void CameraHandler::smoothTransition(float size) {
    if (!ReferenceImage || !ReferenceImage->spriteRenderer) return;
    const float alpha = std::clamp((size - kFadeStartSize) / (kFadeEndSize - kFadeStartSize), 0.0f, 1.0f);
    ReferenceImage->spriteRenderer->colour.a = alpha;
}

} // namespace tessera
