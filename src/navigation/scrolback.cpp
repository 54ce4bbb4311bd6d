#include "navigation/scrolback.h"

#include <cmath>

namespace tessera {

namespace {

TextureRef doubledPattern(const Sprite& pattern) {
    const int w = static_cast<int>(pattern.rect.w), h = static_cast<int>(pattern.rect.h);
    const int x0 = static_cast<int>(pattern.rect.x), y0 = static_cast<int>(pattern.rect.y);
    TextureRef twice = makeTexture(2 * w, h);
    twice->filterMode = pattern.texture->filterMode;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 2 * w; ++x)
            twice->setPixel(x, y, pattern.texture->getPixel(x0 + x % w, y0 + y));
    twice->apply();
    return twice;
}

} // namespace

void Scrolback::awake() {
    Image* image = gameObject().image ? &*gameObject().image : nullptr;
    if (!image || !image->sprite || image->sprite->rect.w < 1 || image->sprite->rect.h < 1) return;
    patternWidth_ = image->sprite->rect.w;
    doubled_ = doubledPattern(*image->sprite);
    showOffset();
}

void Scrolback::update(float dt) {
    mainTextureOffset.x += kSpeed * dt;
    mainTextureOffset.x -= std::floor(mainTextureOffset.x); // the pattern repeats: keep it small
    showOffset();
}

void Scrolback::showOffset() {
    if (!doubled_ || !gameObject().image) return;
    const float h = static_cast<float>(doubled_->height());
    gameObject().image->sprite = std::make_shared<const Sprite>(
        Sprite{doubled_, Rect{mainTextureOffset.x * patternWidth_, 0, patternWidth_, h}});
}

} // namespace tessera
