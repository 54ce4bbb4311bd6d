/*
 * Holds a texture's texels and tracks which of them changed. Writes widen one pending box; apply()
 * files that box under a new revision in a ring of eight, and changedSince() joins the boxes of
 * the revisions after the caller's. A write therefore stays invisible to changedSince() until
 * apply() runs. loadImage() applies by itself.
 */
#include "base/texture.h"

#include "base/png_codec.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tessera {

namespace {
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::uint8_t toByte(float c) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}
} // namespace

void TexelBox::add(const TexelBox& b) {
    // An empty box must not reach the min and max below: its zeros would stretch the result to the
    // origin.
    if (b.empty()) return;
    if (empty()) {
        *this = b;
        return;
    }
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
}

Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format),
      pixels_(static_cast<std::size_t>(width_) * height_ * channels(), 0), id_(nextTextureId()) {
    if (format_ == TextureFormat::RGB24) std::fill(pixels_.begin(), pixels_.end(), 0);
}

Colour Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Colour::clear();
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * channels()];
    constexpr float k = 1.0f / 255.0f;
    return {p[0] * k, p[1] * k, p[2] * k, channels() == 4 ? p[3] * k : 1.0f};
}

void Texture::setPixel(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * channels()];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    if (channels() == 4) p[3] = toByte(c.a);
    changed({x, y, x + 1, y + 1});
}

void Texture::apply() {
    ++revision_;
    // Overwrites the box of eight revisions ago.
    applied_[revision_ % kKept] = pending_;
    pending_ = {};
}

TexelBox Texture::changedSince(std::uint64_t revision) const {
    if (revision >= revision_) return {};
    // At revision 10, a caller at 3 gets the boxes of 4 to 10 joined; a caller at 2 gets the whole
    // texture.
    if (revision_ - revision > kKept - 1) return whole();
    TexelBox box;
    for (std::uint64_t r = revision + 1; r <= revision_; ++r) box.add(applied_[r % kKept]);
    return box;
}

std::span<std::uint8_t> Texture::mutableBytes() {
    // Marked when the span is handed out, not when it is written. Writes through a span kept past
    // apply() go unrecorded, so take a new one.
    changed(whole());
    return pixels_;
}

void Texture::fill(Colour c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, c);
}

bool Texture::loadImage(std::span<const std::uint8_t> png) {
    auto image = decodePng(png, channels());
    if (!image) return false;
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    // Must follow the new width and height, which whole() reads.
    changed(whole());
    apply();
    return true;
}

std::vector<std::uint8_t> Texture::encodeToPNG() const { return encodePng(width_, height_, channels(), pixels_); }

} // namespace tessera
