#pragma once
// A sprite is a rectangle of a texture with a pivot (0..1 of the rectangle) and a scale
// in texture pixels per world unit.
#include "base/geometry.h"
#include "base/texture.h"

#include <memory>

namespace tessera {

struct Sprite {
    TextureRef texture;
    Rect rect;               // in texels
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 1;

    // World size of the sprite when drawn at scale 1.
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// A sprite over the whole texture.
inline SpriteRef makeSprite(TextureRef texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1) {
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<const Sprite>(Sprite{std::move(texture), r, pivot, pixelsPerUnit});
}

} // namespace tessera
