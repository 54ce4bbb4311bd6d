#pragma once
// Makes every built-in picture pair of the catalogue as PNG bytes, and measures each
// pair again from its decoded bytes, the way the game will load it.
#include "catalogue.h"
#include "emoji_font.h"
#include "image.h"
#include "measure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessera::content {

struct BuiltPicture {
    CatalogueEntry entry;
    std::vector<std::uint8_t> colourPng, greyPng;
    RgbaImage colour, grey; // decoded again from the PNG bytes
    PictureMeasure measure;
};

std::string colourPath(const CatalogueEntry& entry); // "List/c/Color/m"
std::string greyPath(const CatalogueEntry& entry);   // "List/c/Grey/m"

// font may be null when the catalogue holds drawings only. Stops with a message in
// *error when a source is missing.
std::vector<BuiltPicture> buildPictures(const Catalogue& catalogue, const EmojiFont* font,
                                        const std::string& drawingsDir, std::string* error);

} // namespace tessera::content
