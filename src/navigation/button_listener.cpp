#include "navigation/button_listener.h"

#include "base/log.h"
#include "navigation/list_manager.h"
#include "navigation/picture_menu.h"
#include "presentation/music_manager.h"
#include "state/global_values.h"

#include "engine/ui_events.h"

#include <charconv>
#include <cmath>

namespace tessera {

std::optional<int> pictureIndexOf(const GameObject* image) {
    if (!image) return std::nullopt;
    const std::string& name = image->name;
    int k = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), k);
    if (error != std::errc{} || end != name.data() + name.size() || k < 0) return std::nullopt;
    return k;
}

void ButtonListener::buttonClick() {
    playClick();
    const auto k = pictureIndexOf(gameObject().child(0));
    if (!k) {
        logLine("gallery cell without a picture index: " + gameObject().name);
        return;
    }
    GlobalValues::currentModel = *k;
    if (GlobalValues::isCameraSelected)
        GlobalValues::selectedCameraModelIndex = *k;
    else
        GlobalValues::selectedModelsIndex.at(GlobalValues::currentCategory) = *k;
    loadingObject = engine().find("Canvas");
    engine().startRoutine(gameObject(), loadPanel());
}

Routine ButtonListener::loadPanel() {
    if (GameObject* panel = loadingObject ? loadingObject->child(kLoadingPanelChild) : nullptr) panel->setActive(true);
    async = engine().loadSceneAsync("Main");
    // A named wait: g++ 12 frees a temporary one twice when the scene change ends the routine.
    WaitUntil loaded{[load = async] { return load->isDone; }};
    co_await std::move(loaded);
}

void ButtonListener::update(float dt) {
    const Input& input = engine().input();
    if (engine().focused() != &gameObject() || !input.getMouseButton()) {
        heldFor_ = 0;
        return;
    }
    const Vec3 pointer = input.mousePosition();
    if (input.getMouseButtonDown() || heldFor_ < 0) {
        if (input.getMouseButtonDown()) heldFor_ = 0, pressedAt_ = {pointer.x, pointer.y};
        return;
    }
    // A press that became a scroll is no long press; -1 waits for the next press.
    const Vec2 moved = Vec2{pointer.x, pointer.y} - pressedAt_;
    if (std::hypot(moved.x, moved.y) > UiEvents::kDragThreshold) {
        heldFor_ = -1;
        return;
    }
    heldFor_ += dt;
    if (heldFor_ < kLongPressSeconds) return;
    heldFor_ = -1;
    const GameObject* canvas = engine().find("Canvas");
    PictureMenu* menu = canvas ? canvas->getBehaviour<PictureMenu>() : nullptr;
    const auto k = pictureIndexOf(gameObject().child(0));
    if (!menu || !k) return;
    engine().cancelPress();
    menu->openFor(*k);
}

void ButtonListener::openDeletePanel() {
    // The listener sits on the cell, the delete button's parent.
    const auto k = pictureIndexOf(gameObject().child(0));
    if (!k) return;
    GlobalValues::deleteIdentifier = *k;
    GameObject* camera = engine().find("Main Camera");
    if (ListManager* list = camera ? camera->getBehaviour<ListManager>() : nullptr) list->openDeletePanel();
}

} // namespace tessera
