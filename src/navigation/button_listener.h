#pragma once
// The handler on every gallery cell: opening its picture behind the loading panel, and
// asking to delete it (camera pictures). The picture index comes from the element name of
// the cell's picture image.
#include "engine/engine.h"
#include "engine/long_press.h"
#include "engine/routine.h"

#include <memory>
#include <optional>

namespace tessera {

class ButtonListener : public Behaviour {
  public:
    static constexpr int kLoadingPanelChild = 3; // of the root element named "Canvas"
    // A press held this long on the cell, without scrolling, opens the picture's menu
    // (the screen's PictureMenu) instead of the picture.
    static constexpr float kLongPressSeconds = 0.6f;

    GameObject* loadingObject = nullptr;
    std::shared_ptr<SceneLoad> async;

    void buttonClick();
    Routine loadPanel();
    void openDeletePanel();
    void update(float dt) override; // the long press

  private:
    LongPress longPress_;
};

// The picture index an element name holds, when it holds one.
std::optional<int> pictureIndexOf(const GameObject* image);

} // namespace tessera
