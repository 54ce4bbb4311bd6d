#include "desktop/shape_textures.h"

#include <algorithm>
#include <cmath>

namespace tessera {

std::vector<std::uint8_t> discPixels(int diameter) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(diameter) * diameter * 4, 255);
    const float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // 4 x 4 samples a texel give a smooth edge at every size.
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float dx = x + (sx + 0.5f) / 4 - r, dy = y + (sy + 0.5f) / 4 - r;
                    inside += dx * dx + dy * dy <= r * r;
                }
            px[(static_cast<std::size_t>(y) * diameter + x) * 4 + 3] = static_cast<std::uint8_t>(inside * 255 / 16);
        }
    }
    return px;
}

ShapeTextures::~ShapeTextures() { clear(); }

void ShapeTextures::clear() {
    for (SDL_Texture*& t : discs_) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
}

SDL_Texture* ShapeTextures::disc(float diameter) {
    int k = 0;
    while (k < kSizes - 1 && (16 << k) < diameter) ++k;
    if (!discs_[k]) {
        int d = 16 << k;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, d, d);
        if (!t) return nullptr;
        std::vector<std::uint8_t> px = discPixels(d);
        SDL_UpdateTexture(t, nullptr, px.data(), d * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        discs_[k] = t;
    }
    return discs_[k];
}

} // namespace tessera
