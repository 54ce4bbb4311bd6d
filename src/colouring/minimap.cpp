#include "colouring/minimap.h"

#include "colouring/camera_handler.h"
#include "colouring/game_manager.h"
#include "engine/engine.h"

#include <algorithm>

namespace tessera {

bool Minimap::wanted() const {
    if (!gameManager || !cameraHandler || !cameraHandler->enabled || cameraHandler->default_OrthSize <= 0) return false;
    if (gameManager->isDone || gameManager->isTextureComplete) return false;
    if (!gameManager->greyTexture2D || !gameManager->colorTexture2D) return false;
    return engine().view().orthographicSize < kShownBelow * cameraHandler->default_OrthSize;
}

void Minimap::update(float) {
    if (!card) return;
    const bool show = wanted();
    if (card->activeSelf() != show) card->setActive(show);
    if (!show) return;
    fitToPicture();
    const Input& input = engine().input();
    // The press went to the card: painting and the view's own gestures leave it alone.
    if (engine().focused() == card && input.getMouseButton() && input.touchCount() < 2)
        moveViewTo(engine().view().screenToCanvas(input.mousePosition().xy()));
    placeViewRect();
}

// The card takes the picture's shape, its longer side kLongestSide.
void Minimap::fitToPicture() {
    const Texture& t = *gameManager->colorTexture2D;
    if (t.width() == fittedW_ && t.height() == fittedH_) return;
    fittedW_ = t.width();
    fittedH_ = t.height();
    const float longest = static_cast<float>(std::max({fittedW_, fittedH_, 1}));
    const Vec2 size{kLongestSide * fittedW_ / longest, kLongestSide * fittedH_ / longest};
    card->rect->sizeDelta = size + Vec2{2 * kCardInset, 2 * kCardInset};
    if (grey) grey->texture = gameManager->greyTexture2D;
    if (colour) colour->texture = gameManager->colorTexture2D;
}

// The view is centred on the world origin; its rectangle, in shares of the picture.
void Minimap::placeViewRect() {
    if (!viewRect || !gameManager->spriteController) return;
    const View& view = engine().view();
    const Rect bounds = gameManager->spriteController->spriteBounds();
    if (bounds.w <= 0 || bounds.h <= 0) return;
    const float halfH = view.orthographicSize;
    const float halfW = halfH * view.screenWidth() / std::max(1, view.screenHeight());
    auto share = [](float v, float from, float length) { return std::clamp((v - from) / length, 0.0f, 1.0f); };
    viewRect->rect->anchorMin = {share(-halfW, bounds.x, bounds.w), share(-halfH, bounds.y, bounds.h)};
    viewRect->rect->anchorMax = {share(halfW, bounds.x, bounds.w), share(halfH, bounds.y, bounds.h)};
}

// The pressed point of the picture goes to the middle of the view; the view controller's
// limits then push the picture back as they do after a zoom step.
void Minimap::moveViewTo(Vec2 canvasPoint) {
    GameObject* image = cameraHandler->ReferenceImage;
    if (!picture || !image) return;
    const Rect on = picture->worldRect();
    if (on.w <= 0 || on.h <= 0) return;
    const float u = std::clamp((canvasPoint.x - on.x) / on.w, 0.0f, 1.0f);
    const float v = std::clamp((canvasPoint.y - on.y) / on.h, 0.0f, 1.0f);
    const Rect bounds = image->spriteBounds();
    const Vec2 target{bounds.x + u * bounds.w, bounds.y + v * bounds.h};
    image->setPosition(image->position() - Vec3{target.x, target.y, 0});
    cameraHandler->ZommingOutResettingImage();
}

} // namespace tessera
