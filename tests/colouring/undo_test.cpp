// Undo and redo of whole strokes: a tap, a hold-to-paint drag, a bucket; a stroke that
// finished a colour gives back its number and the selection; leaving after an undo saves
// the picture as it then stands; nothing is offered once the picture is finished.
#include "colouring/screen_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera::testing {
namespace {

// What a player sees of the picture's state, compared before and after.
struct Seen {
    int coloured;
    std::vector<std::vector<int>> mapping;
    std::vector<std::string> buttonTexts;
    int selected;
    float colourBar, wholeBar;
    std::vector<std::uint8_t> colourLayer;
    std::vector<int> order;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen seen(const GameManager& gm) {
    Seen s{gm.totalColorPixels, gm.mapping, {}, gm.currentIndex, 0, gm.completeProgress->fillAmount(),
           {gm.colorTexture2D->bytes().begin(), gm.colorTexture2D->bytes().end()}, gm.colouringOrder.cells};
    for (int i = 0; i < gm.colorButtonList->childCount(); ++i) s.buttonTexts.push_back(gm.colorButtonList->child(i)->child(0)->text->text);
    s.colourBar = gm.progressBar->child(0)->image->fillAmount();
    return s;
}

struct UndoRig {
    ScreenRig rig;
    UndoRig() {
        rig.builtIn(2, 5, leavingPicture(), greyOf(4, 3));
        rig.open();
    }
    GameManager& gm() { return *rig.gm; }
    void drag(std::vector<std::pair<int, int>> cells) {
        const Vec2 start = rig.cell(cells[0].first, cells[0].second);
        rig.headless.press(start.x, start.y);
        rig.headless.seconds(0.4f);
        for (const auto& [x, y] : cells) {
            const Vec2 at = rig.cell(x, y);
            rig.headless.move(at.x, at.y);
        }
        rig.headless.release();
    }
};

TEST(Undo, TakesBackEachKindOfStrokeWholeAndRedoPutsItBack) {
    struct Case {
        const char* name;
        void (*stroke)(UndoRig&);
        int cells;
    };
    const Case cases[] = {
        {"tap", [](UndoRig& u) { u.rig.tap(1, 0); }, 1},
        {"bucket", [](UndoRig& u) { u.gm().paintbucket(); }, 2},
        {"dragThatFinishesRedAndGoesOnInBlue", [](UndoRig& u) { u.drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}}); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoRig u;
        u.rig.tap(2, 2); // an earlier stroke stays as it is
        u.rig.tap(2, 2);
        const Seen before = seen(u.gm());
        c.stroke(u);
        const Seen after = seen(u.gm());
        ASSERT_EQ(after.coloured, before.coloured + c.cells);
        ASSERT_TRUE(u.gm().canUndo());

        u.gm().undo();
        EXPECT_EQ(seen(u.gm()), before);
        EXPECT_TRUE(u.gm().canRedo());
        u.gm().redo();
        EXPECT_EQ(seen(u.gm()), after);
        EXPECT_FALSE(u.gm().canRedo());
    }
}

TEST(Undo, AStrokeThatFinishedAColourGivesBackItsNumberAndTheSelection) {
    UndoRig u;
    u.rig.tap(0, 0);
    u.rig.tap(1, 0); // red is finished: its check mark shows and blue is selected
    ASSERT_EQ(u.gm().currentIndex, 1);
    ASSERT_NE(u.gm().colorButtonList->child(0)->child(0)->text->text, "0");

    u.gm().undo();
    EXPECT_EQ(u.gm().currentIndex, 0);
    EXPECT_EQ(u.gm().colorButtonList->child(0)->child(0)->text->text, "0");
    EXPECT_EQ(u.gm().mapping[0], std::vector<int>{1});
    EXPECT_NEAR(u.gm().highlightedTexture2D->getPixel(1, 0).r, u.gm().highlightColor.r, 1 / 255.0);
    EXPECT_EQ(u.gm().highlightedTexture2D->getPixel(1, 0).a, 1);
    // The number comes back in the palette's own font, not the check mark's.
    EXPECT_EQ(u.gm().colorButtonList->child(0)->child(0)->text->font,
              u.gm().colorButtonList->child(1)->child(0)->text->font);
}

TEST(Undo, ANewStrokeDropsWhatWasUndoneAndAFinishedPictureOffersNone) {
    UndoRig u;
    u.rig.tap(0, 0);
    u.gm().undo();
    ASSERT_TRUE(u.gm().canRedo());
    u.rig.tap(1, 0);
    EXPECT_FALSE(u.gm().canRedo());

    u.gm().paintbucket(); // red
    u.gm().paintbucket(); // blue: the picture is finished
    ASSERT_TRUE(u.gm().isTextureComplete);
    EXPECT_FALSE(u.gm().canUndo());
    const int coloured = u.gm().totalColorPixels;
    u.gm().undo();
    EXPECT_EQ(u.gm().totalColorPixels, coloured);
}

TEST(Undo, RedoingTheLastCellsFinishesThePicture) {
    UndoRig u;
    u.gm().paintbucket();
    u.gm().paintbucket();
    ASSERT_TRUE(u.gm().isTextureComplete);
    // Undo is not offered now; take the picture back to before its last stroke by hand.
    UndoRig v;
    v.gm().paintbucket();
    v.drag({{0, 1}, {1, 1}});
    v.gm().undo();
    v.gm().paintbucket();
    v.gm().undo();
    v.gm().redo();
    EXPECT_TRUE(v.gm().isTextureComplete);
    EXPECT_EQ(v.gm().totalColorPixels, v.gm().totalPixels);
}

TEST(Undo, LeavingAfterAnUndoSavesThePictureAsItStands) {
    UndoRig u;
    u.rig.tap(0, 0);
    u.rig.tap(1, 0); // red is done, blue is selected
    u.rig.tap(2, 2);
    u.gm().undo();
    ASSERT_TRUE(u.rig.clickNamed("back"));
    const Texture progress = decoded(Files::readAllBytes(u.rig.data("List/2/5c.png")));
    EXPECT_EQ(progress.getPixel(0, 0), kRed);
    EXPECT_EQ(progress.getPixel(2, 2), Colour::clear());
}

TEST(Undo, TheControlsShowOnlyWhileTheyCanDoSomethingAndTheKeysWork) {
    UndoRig u;
    u.rig.headless.frame();
    EXPECT_FALSE(u.gm().undoButton->activeSelf());
    EXPECT_FALSE(u.gm().redoButton->activeSelf());
    u.rig.tap(0, 0);
    u.rig.headless.frame();
    EXPECT_TRUE(u.gm().undoButton->activeSelf());
    ASSERT_TRUE(u.rig.clickNamed("undo"));
    u.rig.headless.frame();
    EXPECT_EQ(u.gm().totalColorPixels, 0);
    EXPECT_FALSE(u.gm().undoButton->activeSelf());
    EXPECT_TRUE(u.gm().redoButton->activeSelf());

    u.rig.headless.input().redoKey = true;
    u.rig.headless.frame();
    EXPECT_EQ(u.gm().totalColorPixels, 1);
    u.rig.headless.input().undoKey = true;
    u.rig.headless.frame();
    EXPECT_EQ(u.gm().totalColorPixels, 0);
}

TEST(Undo, AColourFinishedAgainAfterAnUndoIsNotCountedTwice) {
    UndoRig u;
    Preferences& prefs = u.rig.engine.prefs();
    u.rig.tap(0, 0);
    u.rig.tap(1, 0);
    const int counted = prefs.getInt("numberofColorButtonCompleted");
    u.gm().undo();
    u.rig.tap(1, 0);
    u.gm().undo();
    u.gm().redo();
    EXPECT_EQ(prefs.getInt("numberofColorButtonCompleted"), counted);
}

} // namespace
} // namespace tessera::testing
