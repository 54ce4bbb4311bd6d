#include "app_icon.h"

#include "compose.h"
#include "picture_maker.h"

namespace tessera::content {

namespace {

// Cells above the rising diagonal stay grey: the picture is being coloured. Blank cells
// stay clear (the grey picture is white there).
RgbaImage halfColoured(const BuiltPicture& picture) {
    RgbaImage out = picture.colour;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (out.at(x, y).a > 0 && x * out.height + y * out.width < out.width * out.height)
                out.at(x, y) = picture.grey.at(x, y);
    return out;
}

} // namespace

std::vector<AppIcon> makeAppIcons(const std::vector<BuiltPicture>& pictures, const Catalogue& catalogue) {
    for (const auto& p : pictures) {
        if (p.entry.title != kIconPicture) continue;
        // Drawn large with whole cells, then averaged down: small sizes stay crisp enough
        // and every size shows the same picture.
        constexpr int kLargest = 512;
        const RgbaImage large = categoryTile(halfColoured(p), catalogue.categoryTints[p.entry.category], kLargest);
        std::vector<AppIcon> icons;
        for (int side : kIconSides) icons.push_back({side, side == kLargest ? large : areaAverage(large, side, side)});
        return icons;
    }
    return {};
}

} // namespace tessera::content
