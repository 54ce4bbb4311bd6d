#pragma once
// Pixel art drawn by hand as text: a legend of one character per colour, then the grid,
// one character per cell, top row first. '.' is always a blank cell.
//
//   # a comment
//   legend
//   K #202830  outline
//   grid
//   ..KK..
#include "image.h"

#include <optional>
#include <string>

namespace tessera::content {

std::optional<Rgba> parseHexColour(const std::string& word); // "#rrggbb"

// Nothing, with the reason in *error, when the text is not a well-formed drawing.
std::optional<RgbaImage> parseDrawing(const std::string& text, std::string* error);
std::optional<RgbaImage> loadDrawing(const std::string& path, std::string* error);

} // namespace tessera::content
