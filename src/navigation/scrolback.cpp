/*
 * Repeats an element's own sprite as a pattern and slides it sideways without end. awake keeps the
 * pattern and its scale, update advances the offset, and showOffset makes the image a window onto
 * a larger tiled texture, which is rebuilt only when its size has to change.
 */
#include "navigation/scrolback.h"

#include "engine/view.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {

// The pattern `across` times side by side and `up` times upward.
TextureRef tiledPattern(const Sprite& pattern, int across, int up) {
    const int w = static_cast<int>(pattern.rect.w), h = static_cast<int>(pattern.rect.h);
    const int x0 = static_cast<int>(pattern.rect.x), y0 = static_cast<int>(pattern.rect.y);
    TextureRef tiled = makeTexture(across * w, up * h);
    tiled->filterMode = pattern.texture->filterMode;
    // The remainder wraps into the pattern: at w = 32, column 40 copies column 8.
    for (int y = 0; y < up * h; ++y)
        for (int x = 0; x < across * w; ++x)
            tiled->setPixel(x, y, pattern.texture->getPixel(x0 + x % w, y0 + y % h));
    tiled->apply();
    return tiled;
}

} // namespace

void Scrolback::awake() {
    Image* image = gameObject().image ? &*gameObject().image : nullptr;
    // Leaving here keeps pattern_ empty, which turns showOffset into a no-op.
    if (!image || !image->sprite || image->sprite->rect.w < 1 || image->sprite->rect.h < 1) return;
    pattern_ = image->sprite;
    texel_ = View::kReferenceWidth / pattern_->rect.w;
    showOffset();
}

void Scrolback::update(float dt) {
    mainTextureOffset.x += kSpeed * dt;
    mainTextureOffset.x -= std::floor(mainTextureOffset.x); // the pattern repeats: keep it small
    showOffset();
}

void Scrolback::showOffset() {
    if (!pattern_ || !gameObject().image) return;
    const Vec2 size = gameObject().localRectSize();
    const Vec2 window{std::max(1.0f, size.x / texel_), std::max(1.0f, size.y / texel_)};
    // For a pattern 100 wide and a window of 250, across is 1 + 3 = 4; the window ends before 350
    // of 400 texels.
    if (window.x != window_.x || window.y != window_.y) {
        window_ = window;
        // One pattern more across than the window needs, for the offset to slide into.
        const int across = 1 + static_cast<int>(std::ceil(window.x / pattern_->rect.w));
        // No spare row is needed, since the window never moves upward.
        const int up = static_cast<int>(std::ceil(window.y / pattern_->rect.h));
        if (!tiled_ || tiled_->width() != across * static_cast<int>(pattern_->rect.w) ||
            tiled_->height() != up * static_cast<int>(pattern_->rect.h))
            tiled_ = tiledPattern(*pattern_, across, up);
    }
    gameObject().image->sprite = std::make_shared<const Sprite>(
        Sprite{tiled_, Rect{mainTextureOffset.x * pattern_->rect.w, 0, window_.x, window_.y}});
}

} // namespace tessera
