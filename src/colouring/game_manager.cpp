// The colouring screen's life: the set-up when the screen is created, the visit count and
// start event, and the per-frame work.
#include "colouring/game_manager.h"

#include "engine/engine.h"
#include "base/log.h"
#include "state/global_values.h"

#include <string>

namespace tessera {

namespace {

constexpr float kScrollerBarSeconds = 0.5f;

} // namespace

std::string GameManager::currentCategoryName() {
    const auto& names = GlobalValues::categories;
    const int category = GlobalValues::currentCategory;
    return category >= 0 && category < static_cast<int>(names.size()) ? names[category] : std::string();
}

void GameManager::awake() {
    const std::string data = engine().files().persistentDataPath();
    if (GlobalValues::isCameraSelected) {
        const auto& track = GlobalValues::cameraListTrack;
        const int position = GlobalValues::currentModel;
        if (position >= 0 && position < static_cast<int>(track.size()))
            fileName = data + "/Camera/List/" + std::to_string(track[position]) + "c.png";
        else
            logLine("colouring: no camera picture at position " + std::to_string(position));
    } else {
        fileName = data + "/List/" + std::to_string(GlobalValues::currentCategory) + "/" +
                   std::to_string(GlobalValues::currentModel) + "c.png";
    }
    cameraHandler = gameObject().getBehaviour<CameraHandler>();
    if (cameraHandler && !cameraHandler->gameManager) cameraHandler->gameManager = this;
    initialPosition = spriteController->position();
    initilization();
    gridMapping();
}

void GameManager::start() {
    ++GlobalValues::numberofScreenOpen;
    const AppInfo app = engine().appInfo();
    engine().services().analytics->designEvent(app.productName + ":" + app.version + "CategoryyName: " +
                                               currentCategoryName() + " ImageNo: " +
                                               std::to_string(GlobalValues::currentModel));
}

void GameManager::update(float /*dt*/) {
    if (!engine().focused()) coloringDetection();

    updateHistoryControls();

    if (engine().input().backKeyDown()) {
        // With the resume question open the visit has not begun: nothing to save.
        if (resumePanel && resumePanel->activeSelf())
            engine().loadScene("Gallery");
        else
            back();
    }

    // The bar glides to its marker; while it is there (or on its way) nothing new starts.
    if (ScrollerBar && OffAdPosition) {
        const Vec3 target = OffAdPosition->position();
        TweenService& tweens = engine().tweens();
        if (ScrollerBar->position() != target && !tweens.isTweening(*ScrollerBar))
            tweens.move(*ScrollerBar, target, kScrollerBarSeconds).setEase(Ease::Linear);
    }
}

} // namespace tessera
