/*
 * Opens a bitmap font through FreeType and turns single glyphs into cropped straight-alpha images.
 * An object exists only once the library, the face and a fixed size have all been obtained, so
 * render can rely on them. Each render loads into the face's glyph slot, whose bitmap lasts until
 * the next load, and copies the pixels out before returning.
 */
#include "emoji_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include <algorithm>

namespace tessera::content {

struct EmojiFont::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handles() {
        // The face belongs to the library, and FT_Done_FreeType frees remaining faces itself, so
        // the face has to go first. The null tests matter because open can give up halfway.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

std::string readVersion(FT_Face face) {
    constexpr FT_UShort kVersionNameId = 5;
    FT_SfntName name;
    for (FT_UInt i = 0, n = FT_Get_Sfnt_Name_Count(face); i < n; ++i) {
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != kVersionNameId) continue;
        // The Windows entry is UTF-16BE; the version text itself is plain ASCII.
        std::string text;
        // In UTF-16BE the letter V is the bytes 00 56; dropping the zero byte leaves plain text.
        for (FT_UInt j = 0; j < name.string_len; ++j)
            if (name.string[j] >= 0x20 && name.string[j] < 0x7f) text += static_cast<char>(name.string[j]);
        if (!text.empty()) return text;
    }
    return "unknown";
}

// Keeps the part of the glyph that is not fully transparent.
RgbaImage crop(const RgbaImage& image) {
    // The bounds start inside out, so right is still -1 if no pixel passes the threshold. An alpha
    // byte of 5 (0.0196) counts as clear, 6 (0.0235) does not.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y).a > 0.02f) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    RgbaImage out(right - left + 1, bottom - top + 1);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = image.at(left + x, top + y);
    return out;
}

} // namespace

EmojiFont::EmojiFont(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {
    version_ = readVersion(handles_->face);
}

EmojiFont::~EmojiFont() = default;

std::unique_ptr<EmojiFont> EmojiFont::open(const std::string& path) {
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0) return nullptr;
    if (FT_New_Face(handles->library, path.c_str(), 0, &handles->face) != 0) return nullptr;
    // A font with outlines alone has no fixed sizes and is refused here.
    if (handles->face->num_fixed_sizes < 1 || FT_Select_Size(handles->face, 0) != 0) return nullptr;
    return std::unique_ptr<EmojiFont>(new EmojiFont(std::move(handles)));
}

std::optional<RgbaImage> EmojiFont::render(char32_t codePoint) const {
    FT_Face face = handles_->face;
    const FT_UInt glyph = FT_Get_Char_Index(face, codePoint);
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return std::nullopt;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return std::nullopt;

    RgbaImage image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < image.height; ++y) {
        // pitch is the distance in bytes between rows, which need not be width * 4.
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = row + x * 4;
            // FreeType hands out premultiplied BGRA.
            const float a = p[3] / 255.0f;
            Rgba& out = image.at(x, y);
            out.a = a;
            if (a > 0) {
                // Premultiplied red 64 at alpha 128 comes back as 0.5; the minimum catches values
                // that land above 1.
                out.r = std::min(1.0f, p[2] / 255.0f / a);
                out.g = std::min(1.0f, p[1] / 255.0f / a);
                out.b = std::min(1.0f, p[0] / 255.0f / a);
            }
        }
    }
    RgbaImage cropped = crop(image);
    if (cropped.width == 0) return std::nullopt;
    return cropped;
}

} // namespace tessera::content
