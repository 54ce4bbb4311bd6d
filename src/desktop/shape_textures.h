#pragma once
// Anti-aliased white discs, in a few sizes, for circles and the corners of rounded
// rectangles: drawn once on the CPU, then tinted and stretched by the GPU.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tessera {

// A disc of the given diameter in RGBA bytes, top row first: white with the share of each
// texel the disc covers as its alpha.
std::vector<std::uint8_t> discPixels(int diameter);

class ShapeTextures {
public:
    explicit ShapeTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    // The smallest cached disc at least `diameter` pixels across (the largest beyond that).
    SDL_Texture* disc(float diameter);
    void clear(); // the renderer lost its textures

private:
    static constexpr int kSizes = 6; // 16, 32, ... 512
    SDL_Renderer* renderer_;
    std::array<SDL_Texture*, kSizes> discs_{};
};

} // namespace tessera
