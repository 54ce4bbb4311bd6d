/*
 * Runs the gallery screen as two exclusive views, the list and the capture view, and picks the
 * first one in start from GlobalValues. A photo reaches the preview through showPhoto, whether it
 * waited in the inbox or came from the file chooser that update polls. The back button and the
 * back key share leaveCaptureView and leaveList, so the capture view is left before the screen is.
 */
#include "navigation/list_manager.h"

#include "camera/camera_controller.h"
#include "base/log.h"
#include "engine/engine.h"
#include "navigation/loading_script.h"
#include "navigation/photo_inbox.h"
#include "navigation/simple_demo.h"
#include "presentation/music_manager.h"
#include "presentation/toast.h"
#include "state/global_values.h"
#include "state/store_keys.h"

namespace tessera {

namespace {

bool shown(const GameObject* element) { return element && element->activeSelf(); }

// A scene reference the layout left out is skipped.
void setShown(GameObject* element, bool show) {
    if (element) element->setActive(show);
}

} // namespace

void ListManager::start() {
    askForRating();
    if (!GlobalValues::isCameraSelected) {
        if (gallerytext) gallerytext->text = GlobalValues::categories.at(GlobalValues::currentCategory);
        return;
    }
    if (cameraController) cameraController->enabled = true;
    setShown(cameraGameObject, true);
    // A waiting photo goes first, even when cameraList is empty. Taking it empties the inbox, so
    // the next visit does not show it again.
    if (PhotoInbox::current && PhotoInbox::current->hasPending()) {
        showPhoto(PhotoInbox::current->takePending());
    } else if (GlobalValues::cameraList.empty()) {
        showCaptureView(true);
        if (cameraController) cameraController->StartCapturing();
        switchOnEntry();
    }
    if (gallerytext) gallerytext->text = "Gallery";
}

void ListManager::switchOnEntry() {
    if (cameraController && cameraController->cameraCount() > 1) cameraController->SwitchCamera();
}

bool ListManager::openPhotoFile(const std::string& path) {
    std::unique_ptr<CameraStream> photo = engine().services().cameras->openPhoto(path);
    if (!photo) {
        logLine("photo: cannot use " + path);
        if (Toast::current) Toast::current->Show(PhotoInbox::kUnreadable, PhotoInbox::kToastSeconds);
        return false;
    }
    showPhoto(std::move(photo));
    return true;
}

void ListManager::choosePhoto() {
    playClick();
    engine().services().fileChooser->open();
}

void ListManager::showPhoto(std::unique_ptr<CameraStream> photo) {
    showCaptureView(true);
    if (cameraController) cameraController->showPhoto(std::move(photo));
}

// numberofModelsCompleted counts the pictures finished in this run (GameManager).
void ListManager::askForRating() {
    if (!ratingPanel) return;
    // Passes at 2, 6 or 10 finished pictures (6 % 4 = 2). The increment below takes
    // numberofScreenOpen from 1 to 2, which keeps the question from coming back at the same count
    // while it stays there.
    if (GlobalValues::numberofScreenOpen != 1 || GlobalValues::numberofModelsCompleted % 4 != 2) return;
    if (keys::remindLater.read(engine().prefs()) != 0) return;
    ratingPanel->setActive(true);
    animationManager.panelOpenAnimation(*ratingPanel);
    GlobalValues::numberofScreenOpen += 1;
}

void ListManager::update(float) {
    if (auto chosen = engine().services().fileChooser->poll()) openPhotoFile(*chosen);
    if (!engine().input().backKeyDown()) return;
    // One press closes one layer: an open panel first, then the capture view, then the list.
    if (shown(ratingPanel)) {
        panelCloseAnimation(*ratingPanel);
    } else if (shown(deletePanel)) {
        panelCloseAnimation(*deletePanel);
    } else if (!leaveCaptureView()) {
        leaveList();
    }
}

void ListManager::back() {
    playClick();
    if (!leaveCaptureView()) leaveList();
}

void ListManager::startCapturing() {
    playClick();
    if (cameraController) cameraController->StartCapturing();
    showCaptureView(true);
    switchOnEntry();
}

// The capture view hides the list and its controls.
void ListManager::showCaptureView(bool show) {
    setShown(canvas, show);
    setShown(scroller, !show);
    setShown(galleryGameObject, !show);
    setShown(cameraGameObject, !show);
}

bool ListManager::leaveCaptureView() {
    if (!shown(canvas)) return false;
    // A preview steps back to the live camera and keeps the view open. Otherwise an empty
    // cameraList leads to Home, as there is no list to return to. All three ways return true, so
    // the caller does not leave the list as well.
    if (cameraController && cameraController->state == CameraController::State::Previewing) {
        cameraController->StartCapturing(); // back to the live camera
    } else if (GlobalValues::cameraList.empty()) {
        engine().loadScene("Home");
    } else {
        if (cameraController) cameraController->StopCapturing();
        showCaptureView(false);
    }
    return true;
}

void ListManager::leaveList() {
    // With a single category there is nothing to choose between, so back skips that screen, as it
    // does for camera pictures.
    const bool categories = GlobalValues::categories.size() > 1 && !GlobalValues::isCameraSelected;
    engine().loadScene(categories ? "Category" : "Home");
}

void ListManager::openDeletePanel() {
    playClick();
    if (!deletePanel) return;
    deletePanel->setActive(true);
    animationManager.panelOpenAnimation(*deletePanel);
}

void ListManager::closeDeletePanel() {
    playClick();
    if (deletePanel) panelCloseAnimation(*deletePanel);
}

void ListManager::deleteTexture() {
    playClick();
    // The loader drops the picture at deleteIdentifier first; the cell count is taken after that
    // and set before the list reloads.
    if (LoadingScript* loader = LoadingScript::of(engine())) loader->deleteTextureFromPersistentDataPath();
    if (simpleDemo) {
        simpleDemo->totalCells = GlobalValues::requiredDataBlocks();
        simpleDemo->LoadLargeData();
    }
    closeDeletePanel();
}

void ListManager::panelCloseAnimation(GameObject& panel) {
    // The callback holds bare pointers, so this screen and the panel must live until it has run.
    closePanelAnimated(panel, [this, target = &panel] { setActiveFalse(*target); });
}

void ListManager::setActiveFalse(GameObject& panel) { panel.setActive(false); }

} // namespace tessera
