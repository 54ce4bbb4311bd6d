#pragma once
// Colour emoji from a CBDT bitmap font (Noto Color Emoji), read through FreeType.
#include "image.h"

#include <memory>
#include <optional>
#include <string>

namespace tessera::content {

class EmojiFont {
public:
    // Empty when the file is missing or is no colour bitmap font.
    static std::unique_ptr<EmojiFont> open(const std::string& path);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // The font's own version text (name table entry 5).
    const std::string& version() const { return version_; }

    // The glyph of one code point at the font's bitmap strike, cropped to its opaque
    // part; nothing when the font has no glyph for it.
    std::optional<RgbaImage> render(char32_t codePoint) const;

private:
    struct Handles;
    explicit EmojiFont(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
    std::string version_;
};

} // namespace tessera::content
