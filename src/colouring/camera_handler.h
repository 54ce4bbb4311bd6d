#pragma once
// Zoom and pan of the colouring screen. The view itself never moves: zooming changes the
// view size, panning moves the picture under it, both inside limits that follow the zoom.
// Also owns the gesture state that tells painting presses from view gestures.
#include "engine/game_object.h"

namespace tessera {

class GameManager;

class CameraHandler : public Behaviour {
public:
    enum class MouseGesture : int { nothing = 0, gesture = 1, consectiveColoring = 2 };

    GameObject* ReferenceImage = nullptr; // the picture object whose sprite bounds are read and moved
    float screenRatio = 0;
    float xRatio = 0;
    float yRatio = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float default_minX = 0, default_minY = 0, default_maxX = 0, default_maxY = 0;
    float default_OrthSize = 0;
    Vec2 lastMouseWorldPos;
    Vec3 LastFinger1Pos;
    Vec3 LastFinger2Pos;
    bool isPanning = false;
    MouseGesture mouseGesture = MouseGesture::nothing;

    GameManager* gameManager = nullptr; // for `brush`

    void start() override; // screenRatio, then CameraInitialization
    void update(float dt) override;

    void CameraInitialization();
    void handleTouch();
    void handleMouse();
    void touching();
    void zoomingCamera(float offset);
    void pannning();
    void UpdateTheLimit();
    void ZommingOutResettingImage();
    void smoothTransition(float size);

private:
    void enterGesture(); // two touches or the wheel: the press becomes a view gesture
    void zoomAtPointer(float offset); // the wheel's zoom step
    void resize(float offset);        // view size, fade and limits of one zoom step
    Vec2 pointerWorld() const;
    Vec3 startPosition_;            // the picture's place at start-up
    bool pannedThisFrame_ = false;
    bool pinchedThisFrame_ = false;
    bool pinchedLastFrame_ = false; // the first frame of a pinch only records the fingers
};

} // namespace tessera
