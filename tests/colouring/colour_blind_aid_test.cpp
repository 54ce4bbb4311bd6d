// The colour-blind aid on the colouring screen: a symbol a colour on its palette button and
// in the corner of its uncoloured cells, only while the stored setting is on.
#include "colouring/colour_blind_aid.h"
#include "colouring/colour_symbols.h"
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
