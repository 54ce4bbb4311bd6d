#pragma once
// A picture's cell layers (sprites marked cellLayer lying exactly on one another, with the
// number labels between them) drawn as one texture composed here: one quad, without
// blending when every texel is opaque, where there were one blended quad a layer. The
// labels leave out the numbers of cells that the layers above them cover; cells covered
// since the labels were laid out (a painted cell) are drawn over them one small quad
// each, until there are enough of them to lay the labels out again. Used by
// draw_list.cpp only.
#include "engine/draw_list.h"

#include <cstdint>
#include <vector>

namespace tessera {

// Cells whose numbers are hidden, for laying the labels out.
struct LabelCover {
    const std::uint8_t* cells = nullptr;   // per cell (row 0 at the bottom): 1 hidden
    int width = 0, height = 0;
    Rect bounds;                           // the picture in world units
    std::uint64_t revision = 0;            // moves whenever `cells` change
};

// Brings `c` up to date with the layers below and above the labels (bottom first). false
// when they cannot be composed: of other sizes, or a cell the layers above the labels
// only partly hide (the number would show through).
bool updateComposite(CellComposite& c, const std::vector<const Texture*>& below, const std::vector<const Texture*>& above);

LabelCover labelCover(const CellComposite& c, Rect bounds);

} // namespace tessera
