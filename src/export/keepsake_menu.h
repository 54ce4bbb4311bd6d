#pragma once
// The gallery's menu of a picture, opened by a long press on it: the colouring sheet of
// any picture, and the timelapse of a finished one.
#include "export/keepsakes.h"
#include "navigation/picture_menu.h"
#include "presentation/animation_manager.h"

#include <optional>

namespace tessera {

class KeepsakeMenu : public PictureMenu {
  public:
    // --- scene references (set by the layout of "Gallery")
    GameObject* panel = nullptr;            // a panel of ui_kit: the card is child 0
    Text* title = nullptr;
    GameObject* timelapseButton = nullptr;  // shown for finished pictures only
    Keepsakes* keepsakes = nullptr;

    void openFor(int picture) override;
    void exportTimelapse();
    void printSheet();
    void closeKeepsakePanel();

    const std::optional<PictureRecord>& chosen() const { return chosen_; }

  private:
    void make(Keepsakes::Kind kind);
    AnimationManager animationManager;
    std::optional<PictureRecord> chosen_;
};

} // namespace tessera
