// The hint and the paint bucket, the size-tween callbacks they share with the view reset,
// and the rewards that add to the stored tool counts.
#include "colouring/game_manager.h"
#include "engine/engine.h"
#include "presentation/music_manager.h"
#include "presentation/toast.h"
#include "state/store_keys.h"

#include <string>

namespace tessera {

namespace {

constexpr float kHintViewSize = 8;
constexpr float kHintTintAlpha = 0.4f;
constexpr float kToastSeconds = 1.5f;

} // namespace

void GameManager::animateViewTo(Vec3 picturePosition, float viewSize, float time) {
    TweenService& tweens = engine().tweens();
    tweens.move(*spriteController, picturePosition, time).setEase(Ease::Linear);
    tweens.value(gameObject(), engine().view().orthographicSize, viewSize, time)
        .setEase(Ease::Linear)
        .setTag("changeOrthographicSize")
        .onUpdate([this](float value) { changeOrthographicSize(value); })
        .onComplete([this] { nowYoucanReset(); });
    canReset = false;
}

// Brings the lowest uncoloured cell of the selected colour to the centre of the view.
// The tint stays on that cell until it is painted or the selection changes.
void GameManager::hint(float time) {
    if (!canReset) return;
    playClick();
    if (!currentList || currentList->empty() || !spriteController) return;
    const int target = currentList->front();
    const int width = static_cast<int>(textureSize.x);
    const int column = target % width;
    const int row = target / width;
    const Vec3 centred{offset.x - column - 0.5f, offset.y - row - 0.5f, spriteController->position().z};
    animateViewTo(centred, kHintViewSize, time);
    highlightedTexture2D->setPixel(column, row, {currentColor.r, currentColor.g, currentColor.b, kHintTintAlpha});
    highlightedTexture2D->apply();
    perviousHintIndex = target;
}

// The picture is not pushed back inside the limits here; the next zoom step does that.
void GameManager::changeOrthographicSize(float value) {
    engine().view().orthographicSize = value;
    if (!cameraHandler) return;
    cameraHandler->smoothTransition(value);
    cameraHandler->UpdateTheLimit();
}

void GameManager::nowYoucanReset() { canReset = true; }

void GameManager::paintbucket() {
    if (!currentList || currentList->empty()) {
        if (Toast::current) Toast::current->Show("Already colored ", kToastSeconds);
        return;
    }
    IsUserColorTheTexture = true;
    const int width = static_cast<int>(textureSize.x);
    for (auto it = currentList->rbegin(); it != currentList->rend(); ++it) {
        colorTexture2D->setPixel(*it % width, *it / width, currentColor);
        recordColoured(*it);
        ++totalColorPixels;
    }
    currentList->clear();
    colorTexture2D->apply();
    if (currentColorButton) showCheck(*currentColorButton);
    isTextureCompletlyColor();
    strokes.close(currentIndex);
    if (completeProgress && totalPixels > 0)
        completeProgress->setFillAmount(static_cast<float>(totalColorPixels) / static_cast<float>(totalPixels));
}

// A "+N" label rises from the tool's counter while the counter's group punches.
void GameManager::Reward(int index, int amount) {
    GameObject* label = makeAwardLabel();
    if (label && label->text) label->text->text = "+" + std::to_string(amount);

    const bool buckets = index != 0;
    if (buckets)
        AdPaintBucket(amount);
    else
        AdHints(amount);
    Text* counter = buckets ? paintbucketText : hintText;
    GameObject* counterObject = buckets ? paintbucketTextObject : hintTextObject;
    const StoreKey& key = buckets ? keys::numberofBucketPaint : keys::numberofHint;
    if (counter) counter->text = std::to_string(key.read(engine().prefs()));
    if (counterObject) flyAwardLabel(label, *counterObject);
}

void GameManager::AdHints(int hints) {
    const int count = keys::numberofHint.read(engine().prefs()) + hints;
    keys::numberofHint.write(engine().prefs(), count);
    if (hintText) hintText->text = std::to_string(count);
}

void GameManager::AdPaintBucket(int bucket) {
    const int count = keys::numberofBucketPaint.read(engine().prefs()) + bucket;
    keys::numberofBucketPaint.write(engine().prefs(), count);
    if (paintbucketText) paintbucketText->text = std::to_string(count);
}

} // namespace tessera
