#pragma once
// A short message at full strength that vanishes after a delay. No queue and no fade:
// a second Show replaces the text at once and every Show schedules its own Hide.
#include "engine/game_object.h"

#include <string>

namespace tessera {

class Toast : public Behaviour {
public:
    static inline Toast* current = nullptr;

    Text* toast_Text = nullptr;
    OpacityGroup* _canvasGroup = nullptr;

    void awake() override; // becomes current, finds its label and opacity, hides
    void onDestroy() override;

    void Show(const std::string& message, float hideDelay);
    void Hide();
};

} // namespace tessera
