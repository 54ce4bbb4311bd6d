/*
 * Draws a picture as a PDF of numbered cells. The cells get their numbers and palette first, the
 * layout then picks the page's orientation, the cell size and the parts, and each part becomes a
 * page with title, grid and legend. Drawing goes through a table of cairo functions loaded on
 * first use, so renderColouringSheet checks for it before anything else. Lengths are in points
 * with y downward from the top of the page. The bytes collect in Pdf and are handed out only if
 * cairo reports no error at the end.
 */
#include "export/colouring_sheet.h"

#include "base/loaded_library.h"
#include "base/log.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tessera {

namespace {

constexpr double kMargin = 36;
constexpr double kTitleBand = 46;    // title and the line under it
constexpr double kSwatch = 14;
constexpr double kLegendEntry = 46;  // width of one swatch with its number
constexpr double kLegendRow = 20;
constexpr double kMaxNumberPt = 11;
// A digit of the sheet's font is about 0.64 em wide; a number needs some air around it.
constexpr double kDigitEm = 0.64;
constexpr double kNumberPadEm = 0.35;
constexpr const char* kFont = "DejaVu Sans";

// cairo and the libraries behind it are opened when the first sheet is made.
#define TESSERA_CAIRO_FUNCTIONS(X)                                                                                    \
    X(cairo_create) X(cairo_destroy) X(cairo_fill) X(cairo_fill_preserve) X(cairo_move_to)                            \
    X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata) X(cairo_rectangle)                      \
    X(cairo_select_font_face) X(cairo_set_font_size) X(cairo_set_line_width) X(cairo_set_source_rgb)                 \
    X(cairo_show_page) X(cairo_show_text) X(cairo_stroke) X(cairo_surface_destroy) X(cairo_surface_finish)           \
    X(cairo_surface_status) X(cairo_text_extents)
// The macro list is expanded twice, here for the members and below to bind them, so a cairo
// function used in this code must be in the list.
struct CairoLibrary {
    TESSERA_CAIRO_FUNCTIONS(TESSERA_LIBRARY_MEMBER)
};

const CairoLibrary* cairoLibrary() {
    return loadLibrary<CairoLibrary>("libcairo.so.2", [](LoadedLibrary& lib, CairoLibrary& table) {
        return true TESSERA_CAIRO_FUNCTIONS(TESSERA_LIBRARY_BIND);
    });
}

// Only called once renderColouringSheet has found the library.
const CairoLibrary& cairo() { return *cairoLibrary(); }

// Legend numbers start at 0, so the longest is that of colours - 1. From 1000 up the answer stays
// 4.
int digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4; }

// Rounds the rows up: upright A4 leaves 523 points, which hold 11 entries, so 12 colours take two
// rows and 48 points. The entries per row must be worked out as in drawLegend, or the room
// reserved would not match what is drawn.
double legendHeight(int colours, double width) {
    const int perRow = std::max(1, static_cast<int>(width / kLegendEntry));
    return kLegendRow * ((colours + perRow - 1) / perRow) + 8;
}

// Cells of one part along a side of `cells`, when at most `fit` fit on a page: parts
// share one cell with their neighbour.
std::vector<std::pair<int, int>> split(int cells, int fit) {
    if (cells <= fit) return {{0, cells}};
    std::vector<std::pair<int, int>> parts;
    // A step one shorter than the part makes the shared cell: 10 cells with a fit of 4 give parts
    // starting at 0, 3 and 6, each 4 long. The lower bound of 1 keeps the loop moving.
    const int step = std::max(1, fit - 1);
    for (int first = 0;; first += step) {
        const int count = std::min(fit, cells - first);
        parts.emplace_back(first, count);
        if (first + count >= cells) break;
    }
    return parts;
}

struct Pdf {
    std::vector<std::uint8_t> bytes;
    // cairo hands over the file in pieces, so each is appended. The closure is the byte vector,
    // which must outlive the surface.
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    }
};

void text(cairo_t* cr, const std::string& s, double x, double y, double size, bool bold, bool centred) {
    cairo().cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo().cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo().cairo_text_extents(cr, s.c_str(), &e);
    // Extents are relative to the text's origin, so the bearings are taken off to centre the ink
    // itself. A digit with y bearing -7 and height 7 gets its baseline 3.5 below the centre.
    // Without centring, x and y are the start of the baseline.
    if (centred) {
        x -= e.x_bearing + e.width / 2;
        y -= e.y_bearing + e.height / 2;
    }
    cairo().cairo_move_to(cr, x, y);
    cairo().cairo_show_text(cr, s.c_str());
}

void drawLegend(cairo_t* cr, const NumberedCells& cells, double top, double width) {
    const int perRow = std::max(1, static_cast<int>(width / kLegendEntry));
    for (std::size_t i = 0; i < cells.palette.size(); ++i) {
        const double x = kMargin + static_cast<double>(i % perRow) * kLegendEntry;
        const double y = top + static_cast<double>(i / perRow) * kLegendRow;
        const Colour c = cells.palette[i];
        cairo().cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo().cairo_rectangle(cr, x, y, kSwatch, kSwatch);
        cairo().cairo_fill_preserve(cr);
        cairo().cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        cairo().cairo_set_line_width(cr, 0.5);
        cairo().cairo_stroke(cr);
        // The index in the palette is the number printed in the cells.
        text(cr, std::to_string(i), x + kSwatch + 4, y + kSwatch - 3, 9, false, false);
    }
}

void drawPart(cairo_t* cr, const NumberedCells& cells, const SheetLayout& layout, const SheetPart& part,
              double left, double top, bool shadeLeft, bool shadeTop) {
    const double s = layout.cell;
    // The shared row and column: shaded, so the parts are laid over each other there.
    cairo().cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    if (shadeLeft) cairo().cairo_rectangle(cr, left, top, s, s * part.rows);
    if (shadeTop) cairo().cairo_rectangle(cr, left, top, s * part.columns, s);
    // Filled before the cells are drawn, so lines and numbers stay readable on top. With no shared
    // side the path is empty and nothing is painted.
    cairo().cairo_fill(cr);

    cairo().cairo_set_line_width(cr, 0.4);
    for (int r = 0; r < part.rows; ++r)
        for (int c = 0; c < part.columns; ++c) {
            const int x = part.column0 + c;
            // The cells are stored from the bottom row up: in a picture 10 high, the sheet's first
            // row reads y 9.
            const int y = cells.height - 1 - (part.row0 + r); // rows of the sheet count from the top
            const int n = cells.number[static_cast<std::size_t>(y) * cells.width + x];
            // A negative number marks a cell with nothing to colour, which gets neither outline
            // nor number.
            if (n < 0) continue;
            const double cx = left + c * s, cy = top + r * s;
            cairo().cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
            cairo().cairo_rectangle(cr, cx, cy, s, s);
            cairo().cairo_stroke(cr);
            cairo().cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
            text(cr, std::to_string(n), cx + s / 2, cy + s / 2, layout.numberSize, false, true);
        }
}

} // namespace

PaperSize localePaper() {
    // The empty name takes the locale from the environment and leaves the program's own locale
    // alone. It fails when that locale is not installed, and A4 is used.
    locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
    if (!paper) return kA4;
    // glibc answers the paper's size in millimetres through nl_langinfo.
    const auto millimetres = [paper](nl_item item) {
        // The number is carried in the returned pointer itself, which must not be read as a
        // string.
        return static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(item, paper)));
    };
    const bool letter = millimetres(_NL_PAPER_WIDTH) == 216 && millimetres(_NL_PAPER_HEIGHT) == 279;
    freelocale(paper);
    return letter ? kLetter : kA4;
}

SheetLayout layoutSheet(int width, int height, int colours, PaperSize paper) {
    const int longest = digits(std::max(0, colours - 1));
    // The smallest cell that holds the longest number at the minimum size: two digits need 6 *
    // (1.28 + 0.35) = 9.78 points.
    const double minCell = kSheetMinNumberPt * (kDigitEm * longest + kNumberPadEm);
    // The grid's room on a page, and the cell that fills it.
    const auto room = [&](PaperSize page) {
        const double w = page.width - 2 * kMargin;
        // The legend's height depends on the page, since a wider one holds more swatches in a row.
        return std::pair{w, page.height - 2 * kMargin - kTitleBand - legendHeight(colours, w)};
    };
    const auto fitted = [&](PaperSize page) {
        const auto [w, h] = room(page);
        return std::min(w / std::max(1, width), h / std::max(1, height));
    };
    SheetLayout layout;
    const PaperSize turned{paper.height, paper.width};
    // The paper is turned only for a strictly larger cell; a tie keeps it as given.
    layout.page = fitted(turned) > fitted(paper) ? turned : paper;
    const double cell = fitted(layout.page);
    layout.cell = std::max(cell, minCell);
    layout.numberSize = std::clamp(layout.cell / (kDigitEm * longest + kNumberPadEm), kSheetMinNumberPt, kMaxNumberPt);
    // With 20 colours on A4, 50 x 50 cells get 10.47 points each and stay on one page. At 60 x 60
    // they would get 8.72, so the cell is held at 9.78 and the columns split into 0 to 52 and 52
    // to 59.
    if (cell >= minCell) {
        layout.parts.push_back({0, 0, width, height});
        return layout;
    }
    const auto [gridWidth, gridHeight] = room(layout.page);
    // A part needs at least two cells a side, as one of them is shared with its neighbour.
    const int fitColumns = std::max(2, static_cast<int>(gridWidth / layout.cell));
    const int fitRows = std::max(2, static_cast<int>(gridHeight / layout.cell));
    // Parts run left to right, then down, which is the order of the page numbers.
    for (const auto& [row0, rows] : split(height, fitRows))
        for (const auto& [column0, columns] : split(width, fitColumns))
            layout.parts.push_back({column0, row0, columns, rows});
    return layout;
}

std::vector<std::uint8_t> renderColouringSheet(const PictureRecord& picture, PaperSize paper) {
    if (!cairoLibrary()) {
        logLine("export: no colouring sheet without cairo");
        return {};
    }
    // The picture must have its colour image here; Keepsakes::make turns away one without it.
    const NumberedCells cells = numberCells(*picture.colour);
    const SheetLayout layout = layoutSheet(cells.width, cells.height, static_cast<int>(cells.palette.size()), paper);
    Pdf pdf;
    const PaperSize page = layout.page;
    cairo_surface_t* surface = cairo().cairo_pdf_surface_create_for_stream(Pdf::write, &pdf.bytes, page.width, page.height);
    cairo().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, picture.title.c_str());
    cairo().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Tessera");
    cairo_t* cr = cairo().cairo_create(surface);
    const double gridWidth = page.width - 2 * kMargin;
    const int pages = static_cast<int>(layout.parts.size());
    for (int p = 0; p < pages; ++p) {
        const SheetPart& part = layout.parts[p];
        std::string title = picture.title;
        if (pages > 1) title += "  (part " + std::to_string(p + 1) + " of " + std::to_string(pages) + ")";
        cairo().cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, title, kMargin, kMargin + 16, 16, true, false);
        cairo().cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
        text(cr, "Colour each cell with the colour of its number.", kMargin, kMargin + 32, 9, false, false);

        const double gridTop = kMargin + kTitleBand;
        drawPart(cr, cells, layout, part, kMargin, gridTop, part.column0 > 0, part.row0 > 0);
        // The legend is repeated on every page and follows the last row of that part, so it sits
        // higher under a short one.
        drawLegend(cr, cells, gridTop + part.rows * layout.cell + 12, gridWidth);
        cairo().cairo_show_page(cr);
    }
    cairo().cairo_destroy(cr);
    // Finishing writes the rest of the file through Pdf::write, so the status is read after it and
    // before the surface is released.
    cairo().cairo_surface_finish(surface);
    const bool ok = cairo().cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo().cairo_surface_destroy(surface);
    if (!ok) {
        logLine("export: the colouring sheet could not be made");
        // Callers take empty bytes as failure, so a half-written file is dropped.
        return {};
    }
    return pdf.bytes;
}

} // namespace tessera
