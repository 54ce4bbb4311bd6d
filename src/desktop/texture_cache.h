#pragma once
// The game's textures on the GPU: one SDL texture per game texture, of which only the
// texels changed since the last upload go up again when the texture's revision moves;
// dropped when the game texture is gone.
#include "base/geometry.h"
#include "base/texture.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tessera {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture showing `texture` as it stands; nullptr when it cannot be made.
    SDL_Texture* get(const TextureRef& texture);
    // `source` of `texture` repeated tilesX x tilesY times in one SDL texture (the grid over
    // the picture), so it costs one quad; nullptr when that would be too large.
    SDL_Texture* tiled(const TextureRef& texture, std::uint64_t revision, Rect source, int tilesX, int tilesY);
    // Frees the SDL textures of game textures nobody holds any more.
    void collect();
    // Forgets every SDL texture (the renderer lost them); they are made again when used.
    void clear();
    std::size_t size() const { return entries_.size(); }
    std::uint64_t uploads() const { return uploads_; }
    std::uint64_t uploadedTexels() const { return uploadedTexels_; }

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
        TextureFormat format = TextureFormat::RGBA32;
    };
    bool upload(Entry& e, const Texture& t, const TexelBox& box);
    struct Tiled {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        Rect rect;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_map<std::uint64_t, Tiled> tiled_;   // by texture id and tile counts
    std::vector<std::uint8_t> flipped_;
    std::uint64_t uploads_ = 0, uploadedTexels_ = 0;
};

} // namespace tessera
