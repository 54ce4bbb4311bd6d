#pragma once
// The tutorial panel: a video shown in a panel that opens and closes like every panel.
#include "engine/game_object.h"
#include "platform/engine.h"
#include "presentation/animation_manager.h"

#include <memory>

namespace tessera {

class VideoTutorial : public Behaviour {
public:
    std::unique_ptr<VideoPlayer> videoPlayer; // set where the panel is laid out, else from the system at the first opening
    AnimationManager animationManager;
    RawImage* screen = nullptr;                // shows the video's frames, when there are any

    void update(float dt) override;

    void openTutorialPanel();
    void openingTutorialPanel();
    void closeTutorialPanel();
    void panelCloseAnimation(GameObject& panel);
    void setActiveFalse(GameObject& panel);
};

} // namespace tessera
