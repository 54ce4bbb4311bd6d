// The printable sheet: how a picture is laid out on paper, and the PDF read back with
// poppler's pdfinfo (pages and page size).
#include "export/colouring_sheet.h"
#include "engine/files.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace tessera::testing {
namespace {

struct LayoutCase {
    int w, h, colours;
    PaperSize paper;
    std::size_t pages;
};

// Goes through picture sizes and checks that the numbers stay readable, that no part is wider than
// the printable width and that no cell is lost between parts. A page count of 0 in a case means
// the count is not pinned, while the other rules still apply.
TEST(ColouringSheetLayout, OnePageWhileNumbersStayAtLeastSixPointsElseOverlappingParts) {
    const LayoutCase cases[] = {{44, 44, 16, kA4, 1},     {56, 40, 17, kA4, 1},  {24, 56, 6, kLetter, 1},
                                {100, 100, 40, kA4, 4},   {64, 64, 300, kA4, 0}, {256, 256, 24, kLetter, 0}};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << ", " << c.colours << " colours");
        const SheetLayout layout = layoutSheet(c.w, c.h, c.colours, c.paper);
        if (c.pages) EXPECT_EQ(layout.parts.size(), c.pages);
        EXPECT_GE(layout.numberSize, kSheetMinNumberPt);
        // Every cell is on some part, and neighbouring parts share one row or column.
        std::vector<int> covered(static_cast<std::size_t>(c.w) * c.h, 0);
        for (const SheetPart& part : layout.parts) {
            // The part's width in points must fit the page width less 72 points. The small
            // allowance absorbs rounding when the columns fill that width exactly.
            EXPECT_LE(part.columns * layout.cell, layout.page.width - 72 + 1e-6);
            for (int r = 0; r < part.rows; ++r)
                for (int col = 0; col < part.columns; ++col) ++covered[(part.row0 + r) * c.w + part.column0 + col];
        }
        // A cell on a shared row or column is counted more than once, so the check asks for at
        // least one and not exactly one.
        for (int v : covered) ASSERT_GE(v, 1);
        // This relies on the second part lying to the right of the first. If the first had 60
        // columns, 0 to 59, the second would start at column 59 and repeat it.
        if (layout.parts.size() > 1) EXPECT_EQ(layout.parts[1].column0, layout.parts[0].columns - 1);
    }
}

// pdfinfo's "Pages:" and "Page size:" lines.
std::string pdfinfo(const std::string& file) {
    std::string out;
    // If the tool can't be run, the shell's error line is read too but matches none of the
    // prefixes, so the result is empty and the caller's checks fail.
    if (FILE* p = ::popen(("pdfinfo '" + file + "' 2>&1").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) {
            const std::string line = buffer;
            if (line.rfind("Pages:", 0) == 0 || line.rfind("Page size:", 0) == 0 || line.rfind("Title:", 0) == 0) out += line;
        }
        ::pclose(p);
    }
    return out;
}

PictureRecord squarePicture(int side) {
    // The order of coloured cells is empty here. The colours repeat every 4 columns and 3 rows,
    // which gives 12 different ones however large the side is.
    PictureRecord p{makeTexture(side, side), makeTexture(side, side), makeTexture(side, side), {}, "Alarm clock"};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) p.colour->setPixel(x, y, {(x % 4) / 4.0f, (y % 3) / 3.0f, 0.5f, 1});
    return p;
}

TEST(ColouringSheet, IsAPdfOfTheRightPagesAndPaper) {
    TempFolder folder;
    for (const auto& [side, paper, pages, size] :
         {std::tuple{44, kA4, "1", "595.276 x 841.89 pts (A4)"}, std::tuple{44, kLetter, "1", "612 x 792 pts (letter)"},
          std::tuple{100, kA4, "4", "595.276 x 841.89 pts (A4)"}}) {
        const auto bytes = renderColouringSheet(squarePicture(side), paper);
        ASSERT_GT(bytes.size(), 1000u);
        ASSERT_TRUE(Files::writeAllBytes(folder / "sheet.pdf", bytes));
        const std::string info = pdfinfo(folder / "sheet.pdf");
        // The line break in the pattern ends the number, so an expected 1 can't match a count such
        // as 14.
        EXPECT_TRUE(std::regex_search(info, std::regex(std::string("Pages: +") + pages + "\n"))) << info;
        EXPECT_NE(info.find(size), std::string::npos) << info;
        EXPECT_NE(info.find("Alarm clock"), std::string::npos) << info;
    }
}

} // namespace
} // namespace tessera::testing
