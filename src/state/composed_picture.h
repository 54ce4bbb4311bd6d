#pragma once
// The composed picture: the colour layer where the player coloured, the grey picture
// elsewhere. It is the gallery thumbnail and what an export shows.
#include "base/texture.h"

#include <string>

namespace tessera {

TextureRef composeLayers(const Texture& colour, const Texture& grey);

// True when a progress file stands without its thumbnail or is newer than it.
bool thumbnailIsBehind(const std::string& progressPath, const std::string& thumbnailPath);

// A picture's progress and thumbnail are two files, written in that order. A thumbnail
// missing beside its progress, or older than it (the game was killed between the two
// writes), is composed again from the progress and `grey` and written; true when it was.
// A progress file that is no picture, or not of the grey picture's size, is left alone.
bool mendThumbnail(const std::string& progressPath, const std::string& thumbnailPath, const Texture& grey);

} // namespace tessera
