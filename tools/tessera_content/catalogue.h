#pragma once
// The list of built-in pictures, read from a text file (tools/content/catalogue.txt):
//
//   category 0 #9fd3f5 Apps              <- index, tile tint, name
//   U+1F4F1 40 16 mobile phone          <- an emoji: code point, long side, k, title
//   drawing search_bar.txt 40 12 search <- a drawing of tools/content/drawings
//   U+1F3A7 40 16 disc:#f9c6d3 headphone <- an emoji on a tinted disc (or tile:, a
//                                          rounded square like an app icon)
//
// Pictures are numbered in the order they appear within their category.
#include "image.h"

#include <optional>
#include <string>
#include <vector>

namespace tessera::content {

enum class Backdrop { None, Tile, Disc };

struct CatalogueEntry {
    int category = 0;
    int index = 0;
    char32_t codePoint = 0; // set for an emoji
    std::string drawing;    // file name for a drawing
    int longSide = 40;
    int maxColours = 16;
    Backdrop backdrop = Backdrop::None;
    Rgba backdropTint;
    std::string title;
};

struct Catalogue {
    std::vector<std::string> categoryNames;
    std::vector<Rgba> categoryTints;
    std::vector<CatalogueEntry> entries;
};

// Nothing, with the reason in *error, when a line is malformed or the categories and
// their picture counts differ from the game's own catalogue.
std::optional<Catalogue> parseCatalogue(const std::string& text, std::string* error);

} // namespace tessera::content
