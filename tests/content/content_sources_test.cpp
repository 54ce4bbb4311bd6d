// The readable sources of the pictures: hand drawings and the catalogue. A mistake in
// them must stop the tool with the line at fault, never make a wrong picture.
#include "tessera_content/catalogue.h"
#include "tessera_content/drawing.h"

#include "state/global_values.h"

#include <gtest/gtest.h>

namespace tessera::content {
namespace {

TEST(Drawing, ReadsTheGridTopRowFirstWithBlankDots) {
    std::string error;
    const auto image = parseDrawing("# a flag\nlegend\nR #ff0000  red\nW #ffffff\ngrid\nRRW\n.W.\n", &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // Row 0 is the top line of the grid, RRW: (0, 0) is red and (2, 0) white, told from red by its
    // green of 1. In the second line, .W., the dot at (0, 1) has alpha 0.
    EXPECT_EQ(image->at(0, 0).r, 1.0f);
    EXPECT_EQ(image->at(0, 0).g, 0.0f);
    EXPECT_EQ(image->at(2, 0).g, 1.0f);
    EXPECT_EQ(image->at(0, 1).a, 0.0f);
    EXPECT_EQ(image->at(1, 1).a, 1.0f);
}

TEST(Drawing, RejectsMalformedText) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"legend\nR #ff00\ngrid\nR\n", "line 2"},         // short colour
        {"legend\n. #ffffff\ngrid\n.\n", "line 2"},       // the blank cannot be redefined
        {"legend\nR #ff0000\ngrid\nRR\nR\n", "line 5"},   // ragged row
        {"legend\nR #ff0000\ngrid\nRX\n", "line 4"},      // unknown character
        {"R #ff0000\n", "line 1"},                        // no section
        {"legend\nR #ff0000\ngrid\n", "no grid"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message from the one before cannot pass for this one.
        std::string error;
        EXPECT_FALSE(parseDrawing(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

// A catalogue with the game's categories and counts, every picture the same emoji.
std::string catalogueText(int dropFromLast = 0) {
    std::string text;
    const std::size_t n = GlobalValues::categories.size();
    for (std::size_t c = 0; c < n; ++c) {
        text += "category " + std::to_string(c) + " #a0c0e0 " + GlobalValues::categories[c] + "\n";
        // Only the last category is shortened, so entries a caller appends to the text land in it
        // and fill the gap.
        const int count = GlobalValues::totalModels[c] - (c + 1 == n ? dropFromLast : 0);
        for (int m = 0; m < count; ++m) text += "U+1F431 40 16 cat face\n";
    }
    return text;
}

TEST(Catalogue, MatchesTheGamesCategoriesAndReadsBackdrops) {
    std::string error;
    const auto catalogue = parseCatalogue(catalogueText(), &error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(catalogue->entries.size(), 83u);
    // index counts within a category, so the last entry has the last category's count less one.
    EXPECT_EQ(catalogue->entries.back().index, GlobalValues::totalModels.back() - 1);

    // One entry dropped and one added keep the count right, so the new line is judged on its own
    // fields.
    const std::string withDisc = catalogueText(1) + "U+1F3A7 44 12 disc:#f9c6d3 headphone\n";
    const auto disc = parseCatalogue(withDisc, &error);
    ASSERT_TRUE(disc) << error;
    EXPECT_EQ(disc->entries.back().backdrop, Backdrop::Disc);
    EXPECT_EQ(disc->entries.back().codePoint, U'\U0001F3A7');
    EXPECT_EQ(disc->entries.back().title, "headphone");
}

TEST(Catalogue, RejectsWhatTheGameCouldNotUse) {
    struct Case {
        std::string text;
        // Part of the expected message. One entry too few and one too many get the same answer;
        // each malformed line fills the gap left by catalogueText(1), so its bad field alone is at
        // fault.
        const char* says;
    } cases[] = {
        {catalogueText(1), "the game expects"},
        {catalogueText(1) + "U+1F431 40 16 cat\nU+1F431 40 16 cat\n", "the game expects"},
        {catalogueText(1) + "U+ZZ 40 16 cat\n", "expected U+XXXX"},
        {catalogueText(1) + "U+1F431 forty 16 cat\n", "long side"},
        {catalogueText(1) + "U+1F431 40 16 disc:pink cat\n", "disc:#rrggbb"},
        {"category 1 #a0c0e0 Apps\n", "count up from 0"},
        {"U+1F431 40 16 cat\n", "before the first category"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseCatalogue(c.text, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
} // namespace tessera::content
