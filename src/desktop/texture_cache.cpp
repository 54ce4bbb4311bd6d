#include "desktop/texture_cache.h"

#include "engine/log.h"

#include <cstring>
#include <string>

namespace tessera {

TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::get(const TextureRef& texture, std::uint64_t revision) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    Entry& e = entries_[texture->id()];
    bool reshaped = e.texture && (e.width != texture->width() || e.height != texture->height() || e.format != texture->format());
    if (reshaped) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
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
        e.revision = revision + 1; // forces the first upload
    }
    if (e.revision != revision && upload(e, *texture)) e.revision = revision;
    return e.texture;
}

bool TextureCache::upload(Entry& e, const Texture& t) {
    // Game textures keep the bottom row first; SDL wants the top row first.
    const int pitch = t.width() * t.channels();
    auto bytes = t.bytes();
    flipped_.resize(bytes.size());
    for (int y = 0; y < t.height(); ++y)
        std::memcpy(flipped_.data() + static_cast<std::size_t>(t.height() - 1 - y) * pitch,
                    bytes.data() + static_cast<std::size_t>(y) * pitch, pitch);
    ++uploads_;
    return SDL_UpdateTexture(e.texture, nullptr, flipped_.data(), pitch) == 0;
}

void TextureCache::collect() {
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
