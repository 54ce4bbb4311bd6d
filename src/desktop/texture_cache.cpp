/*
 * Copies game textures into SDL textures and keeps the copies current by comparing revisions. Both
 * get and tiled create an SDL texture on first use and send texels only when something has changed
 * since the last call. Entries hold the game texture weakly, so the cache does not keep it alive;
 * collect later frees the copies whose texture is gone. Game rows run bottom first and SDL rows
 * top first, so both upload paths turn the rows over.
 */
#include "desktop/texture_cache.h"

#include "base/log.h"

#include <cstring>
#include <string>

namespace tessera {

namespace {
// Longest side of a tiled texture in texels: a 64 texel source may repeat 64 times (4096), but 65
// times (4160) is refused.
constexpr int kMaxTiledSide = 4096;
}

// The renderer must still exist here, because SDL_DestroyRenderer frees its textures itself.
TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [key, t] : tiled_) SDL_DestroyTexture(t.texture);
}

SDL_Texture* TextureCache::tiled(const TextureRef& texture, std::uint64_t revision, Rect source, int tilesX, int tilesY) {
    const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    const int sw = static_cast<int>(source.w), sh = static_cast<int>(source.h);
    if (!texture || sw <= 0 || sh <= 0 || tilesX <= 0 || tilesY <= 0 || sw * tilesX > kMaxTiledSide ||
        sh * tilesY > kMaxTiledSide || texture->format() != TextureFormat::RGBA32)
        return nullptr;
    // The revision is not part of the key, so a changed picture overwrites its old slot instead of
    // adding another.
    const std::uint64_t key = texture->id() * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(tilesX) << 32) ^ tilesY;
    Tiled& t = tiled_[key];
    if (t.texture && t.revision == revision && t.rect == source) return t.texture;
    if (!t.texture) {
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sw * tilesX, sh * tilesY);
        if (!t.texture) {
            // t refers into the map and is dangling after this erase.
            tiled_.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
    // Top row first; the source's top texel row is source.y + sh - 1.
    const int w = sw * tilesX, h = sh * tilesY;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    auto bytes = texture->bytes();
    for (int y = 0; y < h; ++y) {
        // With source.y 0 and sh 6, output rows 0 to 5 read texel rows 5 down to 0, and row 6
        // starts again at 5.
        const int ty = sy + sh - 1 - y % sh;
        for (int x = 0; x < w; ++x) {
            const int tx = sx + x % sw;
            std::memcpy(&px[(static_cast<std::size_t>(y) * w + x) * 4], &bytes[(static_cast<std::size_t>(ty) * texture->width() + tx) * 4], 4);
        }
    }
    SDL_UpdateTexture(t.texture, nullptr, px.data(), w * 4);
    t.source = texture;
    t.revision = revision;
    t.rect = source;
    ++uploads_;
    return t.texture;
}

SDL_Texture* TextureCache::get(const TextureRef& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    Entry& e = entries_[texture->id()];
    // An SDL texture cannot change its size or format, so a reshaped game texture needs a new one.
    bool reshaped = e.texture && (e.width != texture->width() || e.height != texture->height() || e.format != texture->format());
    if (reshaped) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    TexelBox box = texture->changedSince(e.revision);
    if (!e.texture) {
        Uint32 format = texture->format() == TextureFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
        e.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, texture->width(), texture->height());
        if (!e.texture) {
            logLine(std::string("renderer: cannot make a texture: ") + SDL_GetError());
            entries_.erase(texture->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.source = texture;
        e.width = texture->width();
        e.height = texture->height();
        e.format = texture->format();
        // A new SDL texture has undefined contents, so everything goes up whatever changedSince
        // reported.
        box = {0, 0, e.width, e.height};
    }
    // The revision advances only after a successful upload; after a failure the same texels are
    // tried again on the next get.
    if (!box.empty() && upload(e, *texture, box)) e.revision = texture->revision();
    else if (box.empty()) e.revision = texture->revision();
    return e.texture;
}

bool TextureCache::upload(Entry& e, const Texture& t, const TexelBox& box) {
    // Game textures keep the bottom row first; SDL wants the top row first.
    const int channels = t.channels();
    const std::size_t pitch = static_cast<std::size_t>(t.width()) * channels;
    const std::size_t rowBytes = static_cast<std::size_t>(box.x1 - box.x0) * channels;
    const int rows = box.y1 - box.y0;
    auto bytes = t.bytes();
    flipped_.resize(rowBytes * rows);
    // With height 10 and box rows 2 to 5 (y1 exclusive), texel rows 4, 3, 2 are copied in that
    // order and land at SDL row 10 - 5 = 5.
    for (int r = 0; r < rows; ++r)
        std::memcpy(flipped_.data() + r * rowBytes, bytes.data() + (box.y1 - 1 - r) * pitch + box.x0 * channels, rowBytes);
    const SDL_Rect rect{box.x0, t.height() - box.y1, box.x1 - box.x0, rows};
    ++uploads_;
    uploadedTexels_ += static_cast<std::uint64_t>(rect.w) * rect.h;
    return SDL_UpdateTexture(e.texture, &rect, flipped_.data(), static_cast<int>(rowBytes)) == 0;
}

void TextureCache::clear() {
    for (auto& [id, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [key, t] : tiled_) SDL_DestroyTexture(t.texture);
    // With the entries go their revisions, so the next get uploads each texture whole.
    entries_.clear();
    tiled_.clear();
}

void TextureCache::collect() {
    for (auto it = tiled_.begin(); it != tiled_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = tiled_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tessera
