#pragma once
// The gallery screen ("Gallery"): its title, camera mode with the delete question and the
// capture view, the back button and the back key. Sits on the "Main Camera" object, where
// the cells' handlers find it.
#include "engine/game_object.h"
#include "engine/routine.h"
#include "platform/camera.h"
#include "presentation/animation_manager.h"

#include <memory>
#include <string>

namespace tessera {

class CameraController;
class SimpleDemo;

class ListManager : public Behaviour {
  public:
    // --- scene references (set by the layout of "Gallery")
    SimpleDemo* simpleDemo = nullptr;
    GameObject* canvas = nullptr;            // the capture view
    GameObject* galleryGameObject = nullptr; // hidden while the capture view shows
    CameraController* cameraController = nullptr;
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

    // A photo from a file, shown on the capture screen's preview.
    void showPhoto(std::unique_ptr<CameraStream> photo);
    // The same from a path; a file that is no usable photo gets a toast. True when shown.
    bool openPhotoFile(const std::string& path);
    void choosePhoto(); // the desktop's file chooser; its answer arrives in a later frame

  private:
    void askForRating();
    void showCaptureView(bool shown);
    // The capture view's part of back: false when the capture view is not shown.
    bool leaveCaptureView();
    void leaveList();
    void switchOnEntry(); // every entry from the list ends on the other of two cameras
};

} // namespace tessera
