#include "presentation/video_tutorial.h"

#include "engine/engine.h"
#include "presentation/music_manager.h"

namespace tessera {

void VideoTutorial::update(float dt) {
    if (!videoPlayer) return;
    videoPlayer->advance(dt);
    if (!screen) return;
    if (TextureRef frame = videoPlayer->frame()) screen->texture = std::move(frame);
}

void VideoTutorial::openTutorialPanel() {
    playClick();
    openingTutorialPanel();
}

void VideoTutorial::openingTutorialPanel() {
    // Made when first shown, not when the screen starts: its first frame is work to draw.
    if (!videoPlayer) videoPlayer = engine().services().system->createVideoPlayer("Video/tutorial");
    gameObject().setActive(true);
    animationManager.panelOpenAnimation(gameObject());
    if (videoPlayer) videoPlayer->play();
}

// Stopping rewinds, so the next opening plays the video from its beginning.
void VideoTutorial::closeTutorialPanel() {
    playClick();
    if (videoPlayer) videoPlayer->stop();
    panelCloseAnimation(gameObject());
}

void VideoTutorial::panelCloseAnimation(GameObject& panel) {
    closePanelAnimated(panel, [this, target = &panel] { setActiveFalse(*target); });
}

void VideoTutorial::setActiveFalse(GameObject& panel) { panel.setActive(false); }

} // namespace tessera
