#pragma once
// Panel animations shared by every screen, and the title animation. A panel is an element
// whose first child is its content: the animations scale the content, showing and hiding
// act on the panel itself.
#include "engine/game_object.h"

namespace tessera {

class AnimationManager : public Behaviour {
public:
    GameObject* title = nullptr; // children: up to three fill images, then the icon

    void update(float dt) override; // the title animation, when a title is set

    // Content springs up to scale 1 in 0.3 s. The caller shows the panel first.
    void panelOpenAnimation(GameObject& panel);
    void imageFillAnimation(float dt);
    bool checkFillAmount() const;
    void iconAnimation();
};

// The close half of the pair, shared by the controllers' panelCloseAnimation: the content
// shrinks to 0 in 0.2 s (linear), then `setActiveFalse` runs.
void closePanelAnimated(GameObject& panel, std::function<void()> setActiveFalse);

} // namespace tessera
