#include "navigation/photo_inbox.h"

#include "base/log.h"
#include "engine/engine.h"
#include "navigation/list_manager.h"
#include "navigation/loading_script.h"
#include "presentation/toast.h"
#include "state/global_values.h"

namespace tessera {

namespace {

// The capture controller of a camera gallery on show, if that is where the player is.
ListManager* cameraGallery(Engine& engine) {
    if (engine.sceneName() != "Gallery" || !GlobalValues::isCameraSelected) return nullptr;
    GameObject* camera = engine.find("Main Camera");
    return camera ? camera->getBehaviour<ListManager>() : nullptr;
}

} // namespace

void PhotoInbox::awake() { current = this; }

void PhotoInbox::onDestroy() {
    if (current == this) current = nullptr;
    if (Toast::current == toast) Toast::current = nullptr;
}

void PhotoInbox::update(float) {
    // A screen without a toast of its own shows its messages on the run's toast.
    if (!Toast::current && toast) Toast::current = toast;
    for (const std::string& path : engine().input().droppedFiles()) receive(path);
}

bool PhotoInbox::receive(const std::string& path) {
    if (ListManager* gallery = cameraGallery(engine())) return gallery->openPhotoFile(path);
    std::unique_ptr<CameraStream> photo = engine().services().cameras->openPhoto(path);
    if (!photo) {
        logLine("photo: cannot use " + path);
        if (toast) toast->Show(kUnreadable, kToastSeconds);
        return false;
    }
    if (beforeLeaving && !beforeLeaving(engine())) return false;
    pending_ = std::move(photo);
    GlobalValues::isCameraSelected = true;
    openCameraGallery(engine());
    return true;
}

} // namespace tessera
