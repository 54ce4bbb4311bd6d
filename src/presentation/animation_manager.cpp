#include "presentation/animation_manager.h"

#include "engine/engine.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;
constexpr float kIconSeconds = 1.0f;
constexpr float kFillPerSecond = 1.9f;
constexpr int kFillImages = 3;

float fillOf(const GameObject* image) { return image && image->image ? image->image->fillAmount() : 1.0f; }

void addFill(GameObject* image, float amount) {
    if (image && image->image) image->image->setFillAmount(image->image->fillAmount() + amount);
}

} // namespace

void AnimationManager::update(float dt) {
    if (!title) return;
    imageFillAnimation(dt);
    if (checkFillAmount()) iconAnimation();
}

// Uses nothing of this instance: the controllers hold one that is attached to no object.
void AnimationManager::panelOpenAnimation(GameObject& panel) {
    GameObject* content = panel.child(0);
    Engine* engine = panel.engine();
    if (!content || !engine) return;
    engine->tweens().scale(*content, {1, 1, 1}, kOpenSeconds).setEase(Ease::Spring);
}

// The images fill one after the other: each waits until the ones before it are full.
void AnimationManager::imageFillAnimation(float dt) {
    if (!title) return;
    const float step = dt * kFillPerSecond;
    const int images = std::min(title->childCount(), kFillImages);
    for (int i = 0; i < images; ++i) {
        bool earlierFull = true;
        for (int j = 0; j < i; ++j)
            earlierFull = earlierFull && fillOf(title->child(j)) == 1.0f;
        if (i == 0 ? fillOf(title->child(0)) < 1.0f : earlierFull) addFill(title->child(i), step);
    }
}

bool AnimationManager::checkFillAmount() const {
    if (!title) return false;
    for (int i = 0; i + 1 < title->childCount(); ++i)
        if (fillOf(title->child(i)) < 1.0f) return false;
    return true;
}

// Asked for every frame once the images are full; the tween service drops the identical
// repeats, so the icon pops in once.
void AnimationManager::iconAnimation() {
    if (!title || title->childCount() == 0) return;
    GameObject* icon = title->child(title->childCount() - 1);
    Engine* engine = icon->engine();
    if (!engine) return;
    engine->tweens().scale(*icon, {1, 1, 1}, kIconSeconds).setEase(Ease::EaseOutElastic).setTag("iconAnimation");
}

void closePanelAnimated(GameObject& panel, std::function<void()> setActiveFalse) {
    GameObject* content = panel.child(0);
    Engine* engine = panel.engine();
    if (!content || !engine) {
        // Nothing to shrink: hide at once rather than leave the panel up for good.
        if (setActiveFalse) setActiveFalse();
        return;
    }
    engine->tweens()
        .scale(*content, {0, 0, 0}, kCloseSeconds)
        .setEase(Ease::Linear)
        .setTag("setActiveFalse")
        .onComplete(std::move(setActiveFalse));
}

} // namespace tessera
