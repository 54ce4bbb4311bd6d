// A finished colour moves the selection on (and every 23rd one earns a paint bucket); the
// last one shows the finished picture.
#include "colouring/game_manager.h"

#include "engine/engine.h"
#include "presentation/confetti.h"
#include "presentation/music_manager.h"
#include "state/global_values.h"
#include "state/store_keys.h"

#include <string>

namespace tessera {

namespace {

constexpr int kColoursPerBucket = 23;
// The award label is created at 0.33 of its size and grows to 0.85 while it rises.
constexpr float kAwardStartScale = 0.33f;
constexpr float kAwardEndScale = 0.85f;
constexpr float kAwardRise = 100;
constexpr float kAwardDelay = 0.8f;
constexpr float kAwardSeconds = 1.0f;
constexpr float kPunch = 0.5f;
constexpr float kPunchSeconds = 2.5f;
constexpr float kFinishedResetSeconds = 0.5f;

} // namespace

// Looks for the next colour to select once the one at currentIndex is finished, or ends the
// picture when no list in mapping has cells left. redo() also calls this after emptying the last
// lists, having set currentIndex first.
void GameManager::isTextureCompletlyColor() {
    // A colour finished again after an undo has earned its award already.
    const bool firstTime = coloursFinished_.insert(currentIndex).second;
    // Taken as complete until the loop meets a list that still has cells. done() reads this flag,
    // so it must be settled before that call.
    isTextureComplete = true;
    const int n = static_cast<int>(mapping.size());
    for (int i = 0; i < n; ++i) {
        // Starts at the current colour and wraps round: with 5 colours and currentIndex 3 the
        // order is 3, 4, 0, 1, 2, so unfinished colours with lower numbers are found too.
        const int k = (i + currentIndex) % n;
        if (mapping[k].empty()) continue;
        // Runs while currentColorButton still points at the old button, the same order as in
        // reselect().
        unSlectPerviousColorNumbers();
        currentColorButton = colorButtonList->child(k);
        selectcurrentColorNumbers();
        isTextureComplete = false;
        break;
    }
    MusicManager* music = MusicManager::musicController;
    if (isTextureComplete) {
        ++GlobalValues::numberofModelsCompleted; // lets the gallery ask for a rating
        // Passing false leaves isDone unset, so back() then saves and leaves instead of returning
        // to the colouring.
        done(false);
        if (music) music->successSound();
    } else {
        if (music) music->completionSound();
        if (firstTime) achievements();
    }
}

void GameManager::achievements() {
    Preferences& prefs = engine().prefs();
    GlobalValues::setColoredButton(prefs, GlobalValues::ColoredButton(prefs) + 1);
    keys::numberofColorButtonCompleted.write(prefs, keys::numberofColorButtonCompleted.read(prefs) + 1);
    const int completed = keys::numberofColorButtonCompleted.read(prefs);
    // The count lives in the preferences and carries on from picture to picture: the 23rd and 46th
    // finished colours earn a bucket, the 24th returns here.
    if (completed % kColoursPerBucket != 0) return;

    const int buckets = keys::numberofBucketPaint.read(prefs) + 1;
    keys::numberofBucketPaint.write(prefs, buckets);
    if (paintbucketText) paintbucketText->text = std::to_string(buckets);
    if (paintbucketTextObject) flyAwardLabel(makeAwardLabel(), *paintbucketTextObject);
}

GameObject* GameManager::makeAwardLabel() {
    if (!achievementTextPrefab || !background) return nullptr;
    GameObject* label = engine().instantiate(*achievementTextPrefab, background);
    label->localScale = {kAwardStartScale, kAwardStartScale, kAwardStartScale};
    return label;
}

// The punch and the flight are independent: a null label, as makeAwardLabel() gives without a
// prefab or background, skips only the flight.
void GameManager::flyAwardLabel(GameObject* label, GameObject& counterObject) {
    TweenService& tweens = engine().tweens();
    if (GameObject* holder = counterObject.parent(); holder && holder->parent())
        tweens.punchScale(*holder->parent(), {kPunch, kPunch, kPunch}, kPunchSeconds);
    if (!label) return;
    const Vec3 from = counterObject.position();
    label->setPosition(from);
    // From a counter at y 200 the label ends at 300. The callbacks hold the raw label pointer,
    // which is dead once onCompleteAchievement() has destroyed it.
    tweens.moveY(*label, from.y + kAwardRise, kAwardSeconds)
        .setDelay(kAwardDelay)
        .setEase(Ease::EaseOutExpo)
        .onStart([this, label] { onStartAchievement(*label); })
        .onComplete([this, label] { onCompleteAchievement(*label); });
    // Shares the rise's delay, length and ease, so the growth keeps step with the movement.
    tweens.scale(*label, {kAwardEndScale, kAwardEndScale, kAwardEndScale}, kAwardSeconds)
        .setDelay(kAwardDelay)
        .setEase(Ease::EaseOutExpo);
}

void GameManager::onStartAchievement(GameObject& achievementText) {
    if (achievementText.text) achievementText.text->enabled = true;
}

void GameManager::onCompleteAchievement(GameObject& achievementText) { engine().destroy(&achievementText); }

// Serves both the preview of an unfinished picture, which stops after the click, and the real
// ending. Only isTextureComplete tells them apart; status just decides whether back() returns to
// the colouring.
void GameManager::done(bool status) {
    isDone = status;
    setIconsVisibility(false);
    resetWithAnimation(kFinishedResetSeconds);
    if (!isTextureComplete) {
        playClick();
        return;
    }
    if (confeti) {
        confeti->setActive(true);
        if (auto* effect = confeti->getBehaviour<Confetti>()) effect->play();
    }
    engine().services().analytics->designEvent("Image Completed:Category: " + currentCategoryName() +
                                               " ImageNo: " + std::to_string(GlobalValues::currentModel));
    if (grid) grid->setActive(false);
    if (canvas) canvas->setActive(false);
}

} // namespace tessera
