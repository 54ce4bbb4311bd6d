/*
 * Builds the PNG pair and its measurements for each catalogue entry, in catalogue order. An
 * entry's source is a drawing or a font glyph; it is made into a picture, painted as two textures,
 * encoded, and then decoded again so that the images and measurements kept describe the stored
 * bytes.
 */
#include "picture_set.h"

#include "compose.h"
#include "drawing.h"
#include "picture_maker.h"
#include "picture_textures.h"

#include <cstdio>

namespace tessera::content {

namespace {

std::string sourceName(const CatalogueEntry& entry) {
    if (!entry.drawing.empty()) return "drawing " + entry.drawing;
    char code[16];
    // At least four hex digits: 0x41 gives U+0041 and 0x1F600 gives U+1F600.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(entry.codePoint));
    return code;
}

std::optional<RgbaImage> sourceImage(const CatalogueEntry& entry, const EmojiFont* font, const std::string& drawingsDir,
                                     std::string* error) {
    // A named drawing wins over the code point, and the entry's backdrop is ignored for it.
    if (!entry.drawing.empty()) return loadDrawing(drawingsDir + "/" + entry.drawing, error);
    std::optional<RgbaImage> glyph = font ? font->render(entry.codePoint) : std::nullopt;
    if (glyph && entry.backdrop != Backdrop::None)
        return onBackdrop(*glyph, entry.backdrop == Backdrop::Tile, entry.backdropTint);
    if (!glyph && error) *error = "the emoji font has no glyph " + sourceName(entry) + " (" + entry.title + ")";
    return glyph;
}

} // namespace

std::string colourPath(const CatalogueEntry& e) {
    return "List/" + std::to_string(e.category) + "/Color/" + std::to_string(e.index);
}

std::string greyPath(const CatalogueEntry& e) {
    return "List/" + std::to_string(e.category) + "/Grey/" + std::to_string(e.index);
}

std::vector<BuiltPicture> buildPictures(const Catalogue& catalogue, const EmojiFont* font,
                                        const std::string& drawingsDir, std::string* error) {
    std::vector<BuiltPicture> built;
    for (const CatalogueEntry& entry : catalogue.entries) {
        const auto source = sourceImage(entry, font, drawingsDir, error);
        // One missing source discards the pictures already built. An empty catalogue also gives an
        // empty result, so only *error tells the two apart.
        if (!source) return {};
        const Picture picture = makePicture(*source, {entry.longSide, entry.maxColours});
        BuiltPicture b{entry, colourTexture(picture)->encodeToPNG(), greyTexture(picture)->encodeToPNG(), {}, {}, {}};
        // Measured on the decoded bytes, as the game will load them.
        Texture colour(1, 1), grey(1, 1);
        colour.loadImage(b.colourPng);
        grey.loadImage(b.greyPng);
        b.colour = fromTexture(colour);
        b.grey = fromTexture(grey);
        b.measure = measure(colour, grey);
        // Path and title are set after measure, whose result replaces the whole struct.
        b.measure.path = colourPath(entry);
        b.measure.title = sourceName(entry) + "  " + entry.title;
        built.push_back(std::move(b));
    }
    return built;
}

} // namespace tessera::content
