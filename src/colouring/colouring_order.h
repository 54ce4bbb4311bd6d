#pragma once
// The order in which the player coloured a picture's cells, kept beside its progress file
// ("List/c/mc.png" has "List/c/m.order") so that a timelapse can replay it. The progress
// file stays the truth: an order file that is missing, damaged or disagrees with it is
// rebuilt from it, cell by cell from the bottom row up, which is plainer but never wrong.
#include "base/texture.h"

#include <string>
#include <vector>

namespace tessera {

struct ColouringOrder {
    // Cell indices x + y * width, first coloured first.
    std::vector<int> cells;

    // ".../7c.png" -> ".../7.order"; "" when the path is no progress file name.
    static std::string pathFor(const std::string& progressFile);

    // Every numbered cell of `original` that `progress` holds in its colour, in cell order.
    static ColouringOrder fromProgress(const Texture& progress, const Texture& original);

    // The stored order when it names exactly the coloured cells of `progress`, else the
    // order rebuilt from it (with one log line when a file was there but did not fit).
    static ColouringOrder read(const std::string& path, const Texture& progress, const Texture& original);

    bool write(const std::string& path, int width, int height) const; // atomic
};

// A numbered cell that the progress layer holds in the picture's colour, as the opening
// counts it when resuming.
bool isColouredCell(const Texture& progress, const Texture& original, int x, int y);

} // namespace tessera
