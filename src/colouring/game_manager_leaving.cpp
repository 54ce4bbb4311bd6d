// Resetting the view, the preview icons, the composed picture and leaving with back or
// home (the only moment progress reaches the disk), plus the screen's small services.
#include "colouring/game_manager.h"

#include "base/log.h"
#include "base/utf8_text.h"
#include "engine/engine.h"
#include "presentation/music_manager.h"
#include "state/composed_picture.h"
#include "state/global_values.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tessera {

namespace {

constexpr float kEndTurnLockSeconds = 2;
constexpr float kAlertSeconds = 1.5f;
constexpr float kBottomIconsFromX = -500;
constexpr float kBottomIconsSeconds = 1;
constexpr std::size_t kProbeTextLength = 80;

// The picture's in-memory gallery thumbnail; null when there is none.
SpriteRef thumbnail() {
    const int model = GlobalValues::currentModel;
    if (GlobalValues::isCameraSelected) {
        const auto& list = GlobalValues::cameraList;
        return model >= 0 && model < static_cast<int>(list.size()) ? list[model] : nullptr;
    }
    const auto& categories = GlobalValues::spritesDictionary;
    const int category = GlobalValues::currentCategory;
    if (category < 0 || category >= static_cast<int>(categories.size())) return nullptr;
    const auto found = categories[category].find(model);
    return found == categories[category].end() ? nullptr : found->second;
}

// Null takes a built-in picture's thumbnail away, so the gallery falls back to its grey.
void setThumbnail(SpriteRef sprite) {
    const int model = GlobalValues::currentModel;
    if (GlobalValues::isCameraSelected) {
        auto& list = GlobalValues::cameraList;
        if (model >= 0 && model < static_cast<int>(list.size())) list[model] = std::move(sprite);
        return;
    }
    auto& categories = GlobalValues::spritesDictionary;
    const int category = GlobalValues::currentCategory;
    if (category < 0) return;
    if (category >= static_cast<int>(categories.size())) categories.resize(category + 1);
    if (sprite)
        categories[category][model] = std::move(sprite);
    else
        categories[category].erase(model);
}

struct SaveTarget {
    std::string folder, progress, thumbnail;
};

// The camera folder keeps its trailing "/": the joined path has a doubled separator,
// which names the same file the opening reads.
std::optional<SaveTarget> saveTarget() {
    if (GlobalValues::isCameraSelected) {
        const int model = GlobalValues::currentModel;
        const auto& track = GlobalValues::cameraListTrack;
        if (model < 0 || model >= static_cast<int>(track.size())) return std::nullopt;
        const std::string id = std::to_string(track[model]);
        return SaveTarget{"Camera/List/", id + "c", id};
    }
    const std::string m = std::to_string(GlobalValues::currentModel);
    return SaveTarget{"List/" + std::to_string(GlobalValues::currentCategory), m + "c", m};
}

// A camera picture's grey sprite is the one the picture object shows; a built-in one's is
// its resource.
SpriteRef greyThumbnail(Resources& resources, const GameObject* picture) {
    if (!GlobalValues::isCameraSelected)
        return resources.loadSprite("List/" + std::to_string(GlobalValues::currentCategory) + "/Grey/" +
                                    std::to_string(GlobalValues::currentModel));
    return picture && picture->spriteRenderer ? picture->spriteRenderer->sprite : nullptr;
}

} // namespace

void GameManager::resetButtonClick(float time) {
    playClick();
    resetWithAnimation(time);
}

void GameManager::resetWithAnimation(float time) {
    if (!canReset || !spriteController) return;
    animateViewTo(initialPosition, initialZoom, time);
}

// At once; the fade and the limits catch up at the next zoom step.
void GameManager::reset() {
    if (spriteController) spriteController->setPosition(initialPosition);
    engine().view().orthographicSize = initialZoom;
}

void GameManager::setIconsVisibility(bool isVisible) {
    if (topIcons)
        for (int i = 1; i < topIcons->childCount(); ++i) topIcons->child(i)->setActive(isVisible);
    GameObject* palettePanel = colorButtonList ? colorButtonList->parent() : nullptr;
    GameObject* highlightLayer = spriteController ? spriteController->child(1) : nullptr;
    for (GameObject* object : {rewardObject, highlightLayer, middleIcons, palettePanel})
        if (object) object->setActive(isVisible);
    if (!bottomIcons) return;
    const float scale = isVisible ? 0.0f : 1.0f;
    bottomIcons->localScale = {scale, scale, scale};
    if (!isVisible) {
        const Vec3 now = bottomIcons->position();
        engine().tweens().moveFrom(*bottomIcons, {kBottomIconsFromX, now.y, now.z}, kBottomIconsSeconds).setEase(Ease::Spring);
    }
}

// The composed picture also becomes the picture's gallery thumbnail in memory.
TextureRef GameManager::combineTwoTexture() {
    TextureRef composed = composeLayers(*colorTexture2D, *greyTexture2D);
    setThumbnail(makeSprite(composed, {1, 1}));
    return composed;
}

// Nothing is reported as saved unless both files were written. A failed thumbnail puts
// the earlier in-memory thumbnail back, so the gallery never shows what the disk lacks.
bool GameManager::saveVisit() {
    if (!IsUserColorTheTexture) {
        if (SpriteRef grey = greyThumbnail(engine().resources(), spriteController)) setThumbnail(grey);
        return true;
    }
    const std::optional<SaveTarget> found = saveTarget();
    if (!found) {
        logLine("no file number for camera picture " + std::to_string(GlobalValues::currentModel) + "; staying on the picture");
        return false;
    }
    const SaveTarget& target = *found;
    if (!saveTextureToFile(*colorTexture2D, target.folder, target.progress)) {
        logLine("could not save the progress " + target.folder + "/" + target.progress + "; staying on the picture");
        return false;
    }
    // The order is rebuilt from the progress when it is missing, so a failure costs only
    // the timelapse's order.
    const std::string order = engine().files().persistentDataPath() + "/" + target.folder + "/" + target.thumbnail + ".order";
    if (!colouringOrder.write(order, colorTexture2D->width(), colorTexture2D->height()))
        logLine("could not save the colouring order " + order);
    const SpriteRef earlier = thumbnail();
    const TextureRef composed = combineTwoTexture();
    if (!saveTextureToFile(*composed, target.folder, target.thumbnail)) {
        logLine("could not save the thumbnail " + target.folder + "/" + target.thumbnail + "; staying on the picture");
        setThumbnail(earlier);
        return false;
    }
    return true;
}

void GameManager::onQuit() {
    // Only real colouring is written; the in-memory thumbnail no longer matters.
    if (IsUserColorTheTexture) saveVisit();
}

void GameManager::back() {
    playClick();
    if (isDone) {
        isDone = false;
        setIconsVisibility(true);
        return;
    }
    if (saveVisit()) engine().loadScene("Gallery");
}

void GameManager::home() {
    playClick();
    if (saveVisit()) engine().loadScene("Home");
}

Routine GameManager::TimeoutEndTurnButton() {
    if (endTurnButton) endTurnButton->interactable = false;
    co_await WaitSeconds{kEndTurnLockSeconds};
    if (endTurnButton) endTurnButton->interactable = true;
}

void GameManager::showAlertMessage(const std::string& message) {
    if (alertMessage) alertMessage->text = message;
    if (alertMessageObject) alertMessageObject->setActive(true);
    engine().cancelInvoke(gameObject(), "hideAlertMessage");
    engine().invoke(gameObject(), "hideAlertMessage", kAlertSeconds, [this] { hideAlertMessage(); });
}

void GameManager::hideAlertMessage() {
    if (alertMessageObject) alertMessageObject->setActive(false);
}

void GameManager::privacyPolicy() { engine().openURL(privacyPolicyUrl); }

void GameManager::termofUse() { engine().openURL(termsOfUseUrl); }

bool GameManager::CheckForInternet() { return !GetHtmlFromUri(probeUrl).empty(); }

// A success always gives exactly 80 characters: the start of the body, NUL-padded, so
// even an empty answer (204) says the web is reachable.
std::string GameManager::GetHtmlFromUri(const std::string& resource) {
    const HttpResponse response = engine().services().http->get(resource);
    if (!response.ok || response.status < 200 || response.status > 298) return "";
    return firstCharacters(response.body, kProbeTextLength);
}

void GameManager::panelCloseAnimation(GameObject& panel) {
    closePanelAnimated(panel, [this, &panel] { setActiveFalse(panel); });
}

void GameManager::setActiveFalse(GameObject& panel) { panel.setActive(false); }

} // namespace tessera
