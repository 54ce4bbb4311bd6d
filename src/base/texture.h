#pragma once
// Textures owned by the game: w x h texels, row 0 at the bottom. Texels are kept as
// 8-bit channels (as on the phone) and read and written as single-precision colours.
// apply() marks a new revision; the renderer uploads a texture when its revision moves.
#include "base/colour.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tessera {

enum class TextureFormat { RGBA32, RGB24 };

// Texels x0 <= x < x1, y0 <= y < y1 (row 0 at the bottom); empty when x1 <= x0 or y1 <= y0.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void add(const TexelBox& b);
    friend bool operator==(const TexelBox&, const TexelBox&) = default;
};
enum class FilterMode { Point, Bilinear };

class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int channels() const { return format_ == TextureFormat::RGBA32 ? 4 : 3; }

    FilterMode filterMode = FilterMode::Point;

    Colour getPixel(int x, int y) const;        // out of range reads transparent
    void setPixel(int x, int y, Colour c);      // out of range is ignored; channels clamped to 0..1
    void fill(Colour c);

    // Marks the texel changes as uploaded: the renderer picks them up at the next frame.
    void apply();
    std::uint64_t revision() const { return revision_; }
    // The texels changed between `revision` and now, so an upload can leave the rest;
    // the whole texture when that is no longer known.
    TexelBox changedSince(std::uint64_t revision) const;
    std::uint64_t id() const { return id_; }   // unique per texture of this run

    std::span<const std::uint8_t> bytes() const { return pixels_; } // bottom row first
    std::span<std::uint8_t> mutableBytes(); // counts as changing every texel

    // Decodes PNG bytes into this texture, which takes the image's size (the format
    // stays). Returns false and leaves the texture unchanged when the bytes are no image.
    bool loadImage(std::span<const std::uint8_t> png);
    std::vector<std::uint8_t> encodeToPNG() const;

private:
    int width_, height_;
    TextureFormat format_;
    TexelBox whole() const { return {0, 0, width_, height_}; }
    void changed(const TexelBox& b) { pending_.add(b); }

    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 0;
    TexelBox pending_;                          // changed since the last apply()
    // What each of the last few applies changed: applied_[r % kKept] for revision r.
    static constexpr int kKept = 8;
    std::array<TexelBox, kKept> applied_{};
    std::uint64_t id_;
};

using TextureRef = std::shared_ptr<Texture>;

inline TextureRef makeTexture(int w, int h, TextureFormat f = TextureFormat::RGBA32) {
    return std::make_shared<Texture>(w, h, f);
}

} // namespace tessera
