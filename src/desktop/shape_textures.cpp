#include "desktop/shape_textures.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {

// A texel's 4 x 4 samples lie within this distance of its centre (with room to spare).
constexpr float kSampleReach = 0.75f;

// How many of a texel's 16 samples lie between the two radii. Only texels near an edge
// are sampled: the rest are wholly in or out, which their centre tells.
int samplesInside(int x, int y, float r, float inner) {
    const float cx = x + 0.5f - r, cy = y + 0.5f - r;
    const float d = std::sqrt(cx * cx + cy * cy);
    const bool nearEdge = std::abs(d - r) < kSampleReach || (inner > 0 && std::abs(d - inner) < kSampleReach);
    if (!nearEdge) return d < r && d > inner ? 16 : 0;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const float dx = x + (sx + 0.5f) / 4 - r, dy = y + (sy + 0.5f) / 4 - r;
            const float d2 = dx * dx + dy * dy;
            inside += d2 <= r * r && d2 >= inner * inner;
        }
    return inside;
}

// White texels whose alpha is the share of each texel between the two radii; 4 x 4
// samples a texel give a smooth edge at every size.
std::vector<std::uint8_t> bandPixels(int diameter, float inner) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(diameter) * diameter * 4, 255);
    const float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x)
            px[(static_cast<std::size_t>(y) * diameter + x) * 4 + 3] =
                static_cast<std::uint8_t>(samplesInside(x, y, r, inner) * 255 / 16);
    return px;
}

} // namespace

std::vector<std::uint8_t> discPixels(int diameter) { return bandPixels(diameter, 0); }

std::vector<std::uint8_t> ringPixels(int diameter, int band) {
    return bandPixels(diameter, std::max(0.0f, diameter * 0.5f - band));
}

ShapeTextures::~ShapeTextures() { clear(); }

void ShapeTextures::clear() {
    for (SDL_Texture*& t : discs_) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    for (auto& [key, t] : rings_) SDL_DestroyTexture(t);
    rings_.clear();
}

int ShapeTextures::sizeClass(float diameter) {
    int k = 0;
    while (k < kSizes - 1 && (16 << k) < diameter) ++k;
    return k;
}

SDL_Texture* ShapeTextures::upload(int d, const std::vector<std::uint8_t>& px) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, d, d);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.data(), d * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* ShapeTextures::disc(float diameter) {
    const int k = sizeClass(diameter);
    if (!discs_[k]) discs_[k] = upload(16 << k, discPixels(16 << k));
    return discs_[k];
}

SDL_Texture* ShapeTextures::ring(float diameter, float width) {
    const int k = sizeClass(diameter);
    const int d = 16 << k;
    const int band = std::clamp(static_cast<int>(std::lround(width * d / std::max(diameter, 1.0f))), 1, d / 2);
    SDL_Texture*& t = rings_[{k, band}];
    if (!t) t = upload(d, ringPixels(d, band));
    return t;
}

} // namespace tessera
