#pragma once
// Anti-aliased white discs, in a few sizes, for circles and the corners of rounded
// rectangles: drawn once on the CPU, then tinted and stretched by the GPU.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tessera {

// A disc of the given diameter in RGBA bytes, top row first: white with the share of each
// texel the disc covers as its alpha.
std::vector<std::uint8_t> discPixels(int diameter);
// The same for a ring: the band of `band` texels inside the disc's edge.
std::vector<std::uint8_t> ringPixels(int diameter, int band);

class ShapeTextures {
public:
    explicit ShapeTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    // The smallest cached disc at least `diameter` pixels across (the largest beyond that).
    SDL_Texture* disc(float diameter);
    // A ring of that size whose band is `width` pixels, to the nearest texel of the texture.
    SDL_Texture* ring(float diameter, float width);
    void clear(); // the renderer lost its textures

private:
    static constexpr int kSizes = 6; // 16, 32, ... 512
    SDL_Renderer* renderer_;
    static int sizeClass(float diameter);
    SDL_Texture* upload(int diameter, const std::vector<std::uint8_t>& pixels);
    std::array<SDL_Texture*, kSizes> discs_{};
    std::map<std::pair<int, int>, SDL_Texture*> rings_; // by size class and band
};

} // namespace tessera
