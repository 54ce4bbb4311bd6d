// The colour-blind aid on the colouring screen: a symbol a colour on its palette button and
// in the corner of its uncoloured cells, only while the stored setting is on.
#include "colouring/colour_blind_aid.h"
#include "colouring/colour_symbols.h"
#include "colouring/selection_outline.h"
#include "colouring/screen_rig.h"
#include "state/store_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace tessera::testing {
namespace {

struct AidScreen : ::testing::Test {
    ScreenRig rig;
    void open(bool aid) {
        keys::colourBlindAid.write(rig.engine.prefs(), aid ? 1 : 0);
        rig.builtIn(0, 5, leavingPicture(), greyOf(4, 3));
        rig.open();
        rig.headless.frame();
    }
    std::vector<const GameObject*> symbolLabels() const {
        std::vector<const GameObject*> labels;
        for (int i = 0; i < rig.gm->canvas->childCount(); ++i)
            if (rig.gm->canvas->child(i)->name == "Symbol") labels.push_back(rig.gm->canvas->child(i));
        return labels;
    }
    const GameObject* badge(int i) const { return rig.gm->colorButtonList->child(i)->findChild("symbol"); }
};

TEST_F(AidScreen, OffByDefaultNothingIsAdded) {
    open(false);
    EXPECT_TRUE(symbolLabels().empty());
    EXPECT_FALSE(badge(0)->activeSelf());
    EXPECT_FALSE(badge(1)->activeSelf());
}

TEST_F(AidScreen, OnEachColourShowsItsOwnSymbolOnItsButton) {
    open(true);
    ASSERT_TRUE(badge(0)->activeSelf());
    ASSERT_TRUE(badge(1)->activeSelf());
    EXPECT_EQ(badge(0)->child(0)->text->text, colourSymbolText(0));
    EXPECT_EQ(badge(1)->child(0)->text->text, colourSymbolText(1));
    EXPECT_EQ(badge(0)->child(0)->text->font, "FontAwesome");
    std::set<char32_t> symbols;
    for (int i = 0; i < colourSymbolCount(); ++i) symbols.insert(colourSymbol(i));
    EXPECT_EQ(static_cast<int>(symbols.size()), colourSymbolCount()) << "two colours share a symbol";
}

// Rows bottom first, a cell a six-space field: the symbol at its left, nothing on the
// blank top right cell.
TEST_F(AidScreen, OnTheUncolouredCellsCarryTheirSymbolInTheNumbersGrid) {
    open(true);
    const auto labels = symbolLabels();
    ASSERT_EQ(labels.size(), 1u);
    const std::string red = colourSymbolText(0) + "    ", blue = colourSymbolText(1) + "    ", none = "      ";
    EXPECT_EQ(labels[0]->text->text, red + red + blue + blue + "\n" + blue + blue + blue + blue + "\n" + blue + blue +
                                         blue + none + "\n");
    EXPECT_EQ(labels[0]->text->layout, TextLayout::CellGrid);
    EXPECT_EQ(labels[0]->text->font, "FontAwesome");
    // The label's line 0 sits in the bottom row of cells, above the numbers' baseline.
    const Vec3 at = labels[0]->position();
    EXPECT_NEAR(at.x, -2, 1e-4f);
    EXPECT_NEAR(at.y, -1.5f + ColourBlindAid::kSymbolBaseline, 1e-4f);
}

TEST_F(AidScreen, CellsColouredBeforeThisVisitGetNoSymbol) {
    open(false);
    rig.tap(0, 0);
    rig.clickNamed("back");
    rig.headless.frames(3);
    keys::colourBlindAid.write(rig.engine.prefs(), 1);
    rig.open();
    rig.gm->yes();
    rig.headless.frame();
    const auto labels = symbolLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text->text.substr(0, 6), "      ");
}

} // namespace
} // namespace tessera::testing

namespace tessera::testing {
namespace {

// Red is selected: cells (0, 0) and (1, 0), one patch along the bottom left.
struct OutlineScreen : AidScreen {
    const SelectionOutline* outline() const { return rig.engine.find("Main Camera")->getBehaviour<SelectionOutline>(); }
    // The texel `t` texels into cell (x, y) from its left and bottom edges.
    Colour at(int x, int y, int tx, int ty) const {
        const int k = outline()->texelsPerCell();
        return outline()->layer()->spriteRenderer->sprite->texture->getPixel(x * k + tx, y * k + ty);
    }
};

TEST_F(OutlineScreen, OffThereIsNoOutlineLayer) {
    open(false);
    EXPECT_EQ(outline()->layer(), nullptr);
}

TEST_F(OutlineScreen, OnThePatchOfTheSelectedColourIsOutlinedRoundItsEdge) {
    open(true);
    ASSERT_NE(outline()->layer(), nullptr);
    const int k = outline()->texelsPerCell();
    ASSERT_GE(k, 6);
    EXPECT_EQ(outline()->layer()->spriteBounds(), rig.gm->spriteController->spriteBounds());
    const Colour clear = Colour::clear();
    EXPECT_LT(at(0, 0, 0, k / 2).r, 0.1f) << "left edge, dark";
    EXPECT_EQ(at(0, 0, 1, k / 2), Colour::white()) << "and light inside it";
    EXPECT_LT(at(0, 0, k / 2, k - 1).r, 0.1f) << "top edge";
    EXPECT_EQ(at(0, 0, k - 1, k / 2), clear) << "no line between two selected cells";
    EXPECT_EQ(at(0, 0, k / 2, k / 2), clear) << "the number stays readable";
    EXPECT_EQ(at(2, 0, 0, k / 2), clear) << "a blue cell";

    rig.tap(0, 0); // coloured: it leaves the patch, its neighbour gets the line between them
    rig.headless.frame();
    EXPECT_EQ(at(0, 0, 0, k / 2), clear);
    EXPECT_LT(at(1, 0, 0, k / 2).r, 0.1f);
}

TEST_F(OutlineScreen, AnotherSelectionMovesTheOutline) {
    open(true);
    rig.headless.click(*rig.gm->colorButtonList->child(1));
    rig.headless.frame();
    const int k = outline()->texelsPerCell();
    EXPECT_EQ(at(0, 0, 0, k / 2), Colour::clear());
    EXPECT_LT(at(2, 0, 0, k / 2).r, 0.1f) << "blue's patch starts at (2, 0)";
}

} // namespace
} // namespace tessera::testing
