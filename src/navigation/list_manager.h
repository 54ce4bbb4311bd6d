#pragma once
// The gallery screen ("Gallery"): its title, camera mode with the delete question and the
// capture view, the back button and the back key. Sits on the "Main Camera" object, where
// the cells' handlers find it.
#include "engine/game_object.h"
#include "engine/routine.h"
#include "presentation/animation_manager.h"

namespace tessera {

class SimpleDemo;

class ListManager : public Behaviour {
  public:
    // --- scene references (set by the layout of "Gallery")
    SimpleDemo* simpleDemo = nullptr;
    GameObject* canvas = nullptr;            // the capture view
    GameObject* galleryGameObject = nullptr; // hidden while the capture view shows
    GameObject* cameraGameObject = nullptr;  // the camera-mode controls
    GameObject* scroller = nullptr;          // the list's element
    GameObject* ratingPanel = nullptr;
    GameObject* deletePanel = nullptr;
    AnimationManager animationManager;
    Text* gallerytext = nullptr;

    void start() override;
    void update(float dt) override; // the back key

    void back();
    void startCapturing();
    void openDeletePanel();
    void closeDeletePanel();
    void deleteTexture();
    // --- the rating question
    void noRating();
    void yesRating();
    Routine nativeRating();
    void panelCloseAnimation(GameObject& panel);
    void setActiveFalse(GameObject& panel);

  private:
    void askForRating();
    void showCaptureView(bool shown);
    // The capture view's part of back: false when the capture view is not shown.
    bool leaveCaptureView();
    void leaveList();
};

} // namespace tessera
