// The hint, the paint bucket, rewards and the view reset on the real colouring screen.
#include "colouring/screen_rig.h"
#include "presentation/toast.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace tessera::testing {
namespace {

// 20 x 30: the first 47 cells are blank, so red (colour 0) starts at index 47 = (7, 2).
TextureRef hintPicture() {
    return pictureOf(20, 30, [](int x, int y) {
        const int i = y * 20 + x;
        if (i < 47) return Colour::clear();
        return i == 47 || i == 48 || i == 100 ? kRed : kBlue;
    });
}

// 4 x 3: five red cells (colour 0), six blue ones, one blank in the top right corner.
TextureRef bucketPicture() {
    const std::set<int> red{0, 1, 2, 5, 6};
    return pictureOf(4, 3, [red](int x, int y) {
        const int i = y * 4 + x;
        if (i == 11) return Colour::clear();
        return red.count(i) ? kRed : kBlue;
    });
}

struct HintScreen : ::testing::Test {
    ScreenRig rig;
    void SetUp() override {
        // The picture files and the selected category and model must be in place before open()
        // loads the scene.
        rig.builtIn(0, 0, hintPicture(), greyOf(20, 30));
        rig.open();
    }
    Vec3 picture() const { return rig.gm->spriteController->position(); }
    float size() const { return rig.engine.view().orthographicSize; }
};

TEST_F(HintScreen, SlidesTheLowestCellToTheCentreAndZoomsIn) {
    ASSERT_EQ(rig.gm->currentList->front(), 47);
    rig.gm->hint(1);
    EXPECT_FALSE(rig.gm->canReset);
    // The argument of hint() is the slide's length in seconds; the extra 0.05 s lets the last step
    // land.
    rig.headless.seconds(1.05f);
    // Cell (7, 2) has its centre at (7.5, 2.5). Measured from the middle of the 20 x 30 picture,
    // (10, 15), that is (-2.5, -12.5), so moving the picture by the opposite amount brings the
    // cell to the origin.
    EXPECT_NEAR(picture().x, 2.5f, 1e-4f);
    EXPECT_NEAR(picture().y, 12.5f, 1e-4f);
    EXPECT_NEAR(size(), 8, 1e-4f);
    EXPECT_TRUE(rig.gm->canReset);
    EXPECT_EQ(rig.gm->perviousHintIndex, 47);
    const Colour tint = rig.gm->highlightedTexture2D->getPixel(7, 2);
    EXPECT_EQ(tint.r, 1);
    EXPECT_EQ(tint.b, 0);
    EXPECT_NEAR(tint.a, 0.4f, 1.0f / 255);
}

TEST_F(HintScreen, ASecondHintWhileTheFirstAnimatesIsSilentAndChangesNothing) {
    ASSERT_TRUE(rig.clickNamed("hint"));
    // Read after the first click, so that its own sound is not taken for one from the second hint.
    const auto clicks = rig.clicks->playCount();
    rig.headless.seconds(0.3f);
    // -1 serves as a marker: a second hint that got through would write 47 over it.
    rig.gm->perviousHintIndex = -1;
    rig.gm->hint(1);
    EXPECT_EQ(rig.clicks->playCount(), clicks);
    EXPECT_EQ(rig.gm->perviousHintIndex, -1);
}

TEST_F(HintScreen, RepeatedHintsWithoutPaintingShowTheSameCell) {
    rig.gm->hint(0.5f);
    rig.headless.seconds(0.6f);
    // Moved away by hand, since a picture still at the target would pass the checks below even if
    // the second hint did nothing.
    rig.gm->spriteController->setPosition({0, 0, 0});
    rig.gm->hint(0.5f);
    rig.headless.seconds(0.6f);
    EXPECT_NEAR(picture().x, 2.5f, 1e-4f);
    EXPECT_NEAR(picture().y, 12.5f, 1e-4f);
}

TEST_F(HintScreen, AViewResetWhileAHintAnimatesDoesNothing) {
    rig.gm->hint(1);
    rig.headless.frame();
    // canReset is false while the hint slides, so this call is turned away and the picture still
    // ends at the hint's target.
    rig.gm->resetButtonClick(0.2f);
    rig.headless.seconds(1.05f);
    EXPECT_NEAR(picture().x, 2.5f, 1e-4f);
    EXPECT_NEAR(size(), 8, 1e-4f);
}

TEST_F(HintScreen, OnAFinishedColourOnlyClicks) {
    // Emptying the list stands for painting the colour to its end, without the move to the next
    // colour that real painting brings.
    rig.gm->currentList->clear();
    const auto clicks = rig.clicks->playCount();
    const float before = size();
    rig.gm->hint(1);
    EXPECT_EQ(rig.clicks->playCount(), clicks + 1);
    EXPECT_TRUE(rig.gm->canReset);
    EXPECT_EQ(rig.gm->perviousHintIndex, -1);
    rig.headless.seconds(1.05f);
    EXPECT_EQ(picture(), rig.gm->initialPosition);
    EXPECT_FLOAT_EQ(size(), before);
}

TEST_F(HintScreen, TheViewResetSlidesBackToTheStart) {
    rig.gm->hint(0.5f);
    rig.headless.seconds(0.6f);
    rig.gm->resetButtonClick(0.5f);
    // canReset covers the reset's own slide too: false from the call on, true again once the
    // picture has arrived.
    EXPECT_FALSE(rig.gm->canReset);
    rig.headless.seconds(0.6f);
    EXPECT_EQ(picture(), rig.gm->initialPosition);
    EXPECT_FLOAT_EQ(size(), rig.gm->initialZoom);
    EXPECT_TRUE(rig.gm->canReset);
}

TEST_F(HintScreen, AnInstantResetLeavesTheFadeAndLimitsForTheNextZoom) {
    rig.gm->hint(0.5f);
    rig.headless.seconds(0.6f);
    // Both values are taken after the hint has zoomed in, so they belong to the close view.
    // reset() puts back position and size at once, with no frame in between, and leaves these two
    // alone.
    const float alpha = rig.gm->spriteController->spriteRenderer->colour.a;
    const float minX = rig.view->minX;
    rig.gm->reset();
    EXPECT_EQ(picture(), rig.gm->initialPosition);
    EXPECT_FLOAT_EQ(size(), rig.gm->initialZoom);
    EXPECT_EQ(rig.gm->spriteController->spriteRenderer->colour.a, alpha);
    EXPECT_EQ(rig.view->minX, minX);
}

struct BucketScreen : ::testing::Test {
    ScreenRig rig;
    void SetUp() override {
        rig.builtIn(1, 3, bucketPicture(), greyOf(4, 3));
        rig.open();
    }
    Text& numberOf(int colour) const { return *rig.gm->colorButtonList->child(colour)->child(0)->text; }
};

TEST_F(BucketScreen, FillsTheRemainingCellsAndMovesToTheNextColour) {
    ASSERT_EQ(rig.gm->currentList->size(), 5u);
    const auto clicks = rig.clicks->playCount();
    const Colour marked = rig.gm->highlightedTexture2D->getPixel(0, 0);
    rig.gm->paintbucket();
    EXPECT_EQ(rig.clicks->playCount(), clicks); // silent, and the colour hides the marks
    EXPECT_EQ(rig.gm->highlightedTexture2D->getPixel(0, 0), marked);
    for (int i : {0, 1, 2, 5, 6}) EXPECT_EQ(rig.gm->colorTexture2D->getPixel(i % 4, i / 4), kRed) << i;
    EXPECT_EQ(rig.gm->colorTexture2D->getPixel(3, 0), Colour::clear());
    EXPECT_EQ(rig.gm->totalColorPixels, 5);
    EXPECT_TRUE(rig.gm->mapping[0].empty());
    EXPECT_EQ(numberOf(0).text, rig.gm->check);
    EXPECT_EQ(rig.gm->currentIndex, 1);
    EXPECT_TRUE(rig.gm->IsUserColorTheTexture);
    // Of the 12 cells one is blank and does not count, which leaves 5 of 11.
    EXPECT_FLOAT_EQ(rig.gm->completeProgress->fillAmount(), 5.0f / 11);
}

TEST_F(BucketScreen, OnTheLastColourFinishesThePicture) {
    rig.gm->paintbucket();
    // The first bucket has moved the selection on to blue, so the second adds its six cells: 5 + 6
    // = 11.
    rig.gm->paintbucket();
    EXPECT_TRUE(rig.gm->isTextureComplete);
    EXPECT_EQ(rig.gm->totalColorPixels, 11);
    EXPECT_FLOAT_EQ(rig.gm->completeProgress->fillAmount(), 1);
    EXPECT_EQ(rig.gm->bottomIcons->localScale, (Vec3{1, 1, 1})); // the finished view
}

TEST_F(BucketScreen, OnAFinishedColourOnlySaysSo) {
    rig.gm->paintbucket();
    rig.headless.click(*rig.gm->colorButtonList->child(0)); // back to the finished red
    ASSERT_EQ(rig.gm->currentIndex, 0);
    const int before = rig.gm->totalColorPixels;
    const auto revision = rig.gm->colorTexture2D->revision();
    rig.gm->paintbucket();
    EXPECT_EQ(rig.gm->totalColorPixels, before);
    EXPECT_EQ(rig.gm->colorTexture2D->revision(), revision);
    ASSERT_NE(Toast::current, nullptr);
    EXPECT_EQ(Toast::current->toast_Text->text, "Already colored ");
    EXPECT_EQ(Toast::current->_canvasGroup->alpha, 1);
    // Full at 1.45 s and gone at 1.55 s: the toast's end has to fall within that tenth of a
    // second.
    rig.headless.seconds(1.45f);
    EXPECT_EQ(Toast::current->_canvasGroup->alpha, 1);
    rig.headless.seconds(0.1f);
    EXPECT_EQ(Toast::current->_canvasGroup->alpha, 0);
}

struct RewardCase {
    // Becomes the last part of the test's name, so googletest allows only letters, digits and
    // underscores in it, and no two cases may share it.
    const char* name;
    int index, amount;
    const char* key;
    bool buckets;
};

class RewardScreen : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardScreen, AddsToTheStoredCountAndFliesAPlusLabelUpFromTheCounter) {
    const RewardCase& c = GetParam();
    ScreenRig rig;
    rig.builtIn(1, 3, bucketPicture(), greyOf(4, 3));
    rig.open();
    GameManager& gm = *rig.gm;
    GameObject& counter = c.buckets ? *gm.paintbucketTextObject : *gm.hintTextObject;

    gm.Reward(c.index, c.amount);
    // Both counts start at 10, so 4 hints make 14 and 2 buckets make 12; the fallback of 0 makes
    // an unsaved count fail.
    EXPECT_EQ(rig.engine.prefs().getInt(c.key, 0), 10 + c.amount);
    EXPECT_EQ(counter.text->text, std::to_string(10 + c.amount));
    // The label is found as the newest, and so last, child of the background; look it up before
    // anything else is added there.
    GameObject* label = gm.background->child(gm.background->childCount() - 1);
    // The raw pointer must not be used once the label is destroyed; the weak one can still be
    // asked.
    const std::weak_ptr<GameObject> alive = label->weak_from_this();
    EXPECT_EQ(label->text->text, "+" + std::to_string(c.amount));
    EXPECT_FLOAT_EQ(label->localScale.x, 0.33f);
    const float fromY = counter.position().y;

    rig.headless.frame();
    EXPECT_TRUE(rig.engine.tweens().isTweening(*counter.parent()->parent())); // the punch
    // From here the waits add up: at about 0.75 s the label is still hidden at the counter, at
    // 0.85 s it is visible and rising.
    rig.headless.seconds(0.75f);
    EXPECT_FLOAT_EQ(label->position().y, fromY);
    EXPECT_FALSE(label->text->enabled);
    rig.headless.seconds(0.1f);
    EXPECT_TRUE(label->text->enabled);
    EXPECT_GT(label->position().y, fromY);
    rig.headless.seconds(0.85f); // 1.7 s
    EXPECT_NEAR(label->position().y, fromY + 100, 1);
    rig.headless.seconds(0.15f);
    EXPECT_TRUE(alive.expired());
}

INSTANTIATE_TEST_SUITE_P(Tools, RewardScreen,
                         ::testing::Values(RewardCase{"Hints", 0, 4, "numberofHint", false},
                                           RewardCase{"Buckets", 1, 2, "numberofBucketPaint", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tessera::testing
