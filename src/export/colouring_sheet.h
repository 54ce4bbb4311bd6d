#pragma once
// A printable colouring sheet: the picture as an empty numbered grid with its name and a
// legend of numbered swatches, as a PDF. A picture whose cells would make numbers smaller
// than 6 pt on one page is split over several pages, each part overlapping its neighbours
// by one shaded row or column of cells so the parts line up when cut and joined.
#include "export/picture_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

struct PaperSize {
    double width = 0, height = 0; // points
    friend bool operator==(PaperSize, PaperSize) = default;
};

inline constexpr PaperSize kA4{595.276, 841.89};
inline constexpr PaperSize kLetter{612, 792};
inline constexpr double kSheetMinNumberPt = 6;

// The paper of the user's locale (LC_PAPER): Letter where it says 216 × 279 mm, else A4.
PaperSize localePaper();

// Which cells each page shows.
struct SheetPart {
    int column0 = 0, row0 = 0;   // first cell; rows count from the top of the picture
    int columns = 0, rows = 0;
};
struct SheetLayout {
    PaperSize page;              // the paper, turned to landscape when the picture fits better so
    double cell = 0;             // points a side
    double numberSize = 0;       // points
    std::vector<SheetPart> parts;
};
SheetLayout layoutSheet(int width, int height, int colours, PaperSize paper);

// The PDF's bytes; empty when cairo could not make it.
std::vector<std::uint8_t> renderColouringSheet(const PictureRecord& picture, PaperSize paper);

} // namespace tessera
