#pragma once
// The game's icon for the desktop's menus and the web page, made from one of the built-in pictures: the
// picture half coloured, half still grey, on a rounded tile.
#include "catalogue.h"
#include "image.h"
#include "picture_set.h"

#include <string>
#include <vector>

namespace tessera::content {

inline constexpr const char* kIconPicture = "artist palette";
inline constexpr int kIconSides[] = {48, 128, 192, 256, 512};  // 192 and 512: the web page

struct AppIcon {
    int side = 0;
    RgbaImage image;
};

// One icon per side of kIconSides; empty when no picture has the title kIconPicture.
// The tile takes the tint of the picture's category.
std::vector<AppIcon> makeAppIcons(const std::vector<BuiltPicture>& pictures, const Catalogue& catalogue);

} // namespace tessera::content
