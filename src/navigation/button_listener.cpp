/*
 * Handles tap, long press and delete on a gallery cell. Each action reads the picture index from
 * the name of the cell's first child when it happens, so a cell given another picture needs no new
 * handlers. The chosen index is passed on through GlobalValues, which is therefore written before
 * the scene load or the delete panel starts.
 */
#include "navigation/button_listener.h"

#include "base/log.h"
#include "navigation/list_manager.h"
#include "navigation/picture_menu.h"
#include "presentation/music_manager.h"
#include "state/global_values.h"


#include <charconv>

namespace tessera {

// The whole name must be a non-negative number that fits an int: "12" gives 12, while "12a", "-3"
// and an empty name give nothing.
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
    // The choice is also remembered per mode. currentCategory needs an entry in
    // selectedModelsIndex, because at() throws without one.
    if (GlobalValues::isCameraSelected)
        GlobalValues::selectedCameraModelIndex = *k;
    else
        GlobalValues::selectedModelsIndex.at(GlobalValues::currentCategory) = *k;
    loadingObject = engine().find("Canvas");
    engine().startRoutine(gameObject(), loadPanel());
}

Routine ButtonListener::loadPanel() {
    if (GameObject* panel = loadingObject ? loadingObject->child(kLoadingPanelChild) : nullptr) panel->setActive(true);
    // The load starts even when there is no loading panel to show. The wait below holds its own
    // reference to it.
    async = engine().loadSceneAsync("Main");
    // A named wait: g++ 12 frees a temporary one twice when the scene change ends the routine.
    WaitUntil loaded{[load = async] { return load->isDone; }};
    co_await std::move(loaded);
}

void ButtonListener::update(float dt) {
    const bool onCell = engine().focused() == &gameObject() && engine().input().getMouseButton();
    if (!longPress_.held(engine().input(), onCell, dt, kLongPressSeconds)) return;
    const GameObject* canvas = engine().find("Canvas");
    PictureMenu* menu = canvas ? canvas->getBehaviour<PictureMenu>() : nullptr;
    const auto k = pictureIndexOf(gameObject().child(0));
    if (!menu || !k) return;
    // The press is cancelled only once both a menu and an index are known; otherwise it is left
    // alone.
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
