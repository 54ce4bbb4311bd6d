/*
 * Checks the object tree, its transforms and the UI layout on an engine run without a window.
 * Tests build small trees through the fixture's engine, change one link, flag or position, and
 * compare the result with values worked out by hand. World objects combine position and scale up
 * the parents, while objects under a canvas also take their place from anchors and pivot. Both
 * kinds share the same parent links and active flags, so the hierarchy tests come first and the
 * layout tests build on them.
 */
#include "engine/game_object.h"

#include "support/headless.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The tolerance is wider than for positions because canvas coordinates reach the thousands. Near
// 2160 neighbouring floats lie about 0.00024 apart, so 1e-4 would demand exact equality.
void expectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

class GameObjectTest : public ::testing::Test {
  protected:
    // Must stay above engine: members initialise in declaration order, and engine refers to what
    // headless holds.
    Headless headless;
    Engine& engine = headless.engine();
};

// --- hierarchy

TEST_F(GameObjectTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    GameObject* list = engine.createObject("list");
    GameObject* a = list->addChild("a");
    GameObject* b = list->addChild("b");
    GameObject* c = list->addChild("c");
    EXPECT_EQ(list->child(2), c);
    EXPECT_EQ(list->child(3), nullptr);
    EXPECT_EQ(list->child(-1), nullptr);
    // The order goes from a, b, c to c, a, b. Moving a to the end then gives c, b, a, which leaves
    // b at index 1.
    c->setSiblingIndex(0);
    EXPECT_EQ(list->child(0), c);
    EXPECT_EQ(a->siblingIndex(), 1);
    a->setSiblingIndex(99); // past the end: the last place
    EXPECT_EQ(list->child(2), a);
    EXPECT_EQ(b->siblingIndex(), 1);
}

TEST_F(GameObjectTest, FindsChildrenAndDescendantsAndTheParentOfAParent) {
    GameObject* panel = engine.createObject("panel");
    GameObject* content = panel->addChild("content");
    GameObject* button = content->addChild("yes");
    button->setActive(false); // hidden ones are still found among children
    // findChild looks one level down only, and "yes" is a grandchild.
    EXPECT_EQ(panel->findChild("yes"), nullptr);
    EXPECT_EQ(panel->findDescendant("yes"), button);
    // The search starts below the object, so it does not find itself.
    EXPECT_EQ(panel->findDescendant("panel"), nullptr);
    EXPECT_EQ(button->parent()->parent(), panel);
    EXPECT_EQ(button->root(), panel);
}

TEST_F(GameObjectTest, ShownInHierarchyOnlyWhenEveryAncestorIsShown) {
    GameObject* panel = engine.createObject("panel");
    GameObject* label = panel->addChild("content")->addChild("label");
    EXPECT_TRUE(label->activeInHierarchy());
    panel->setActive(false);
    // Hiding an ancestor leaves the label's own flag alone, so showing the panel again would bring
    // the label back.
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(label->activeInHierarchy());
}

class ShownCounter : public Behaviour {
public:
    // Counts into an int that belongs to the test, so the tally can be read without looking up the
    // behaviour.
    explicit ShownCounter(int& shown) : shown_(shown) {}
    void onShown() override { ++shown_; }

private:
    int& shown_;
};

TEST_F(GameObjectTest, ComingOnShowTellsTheBehavioursThatAreNowShownAndOnlyThem) {
    GameObject* panel = engine.createObject("panel");
    GameObject* card = panel->addChild("card");
    GameObject* hiddenPart = card->addChild("hiddenPart");
    int panelShown = 0, cardShown = 0, hiddenShown = 0;
    panel->addBehaviour<ShownCounter>(panelShown);
    card->addBehaviour<ShownCounter>(cardShown);
    hiddenPart->addBehaviour<ShownCounter>(hiddenShown);
    // Switched off by its own flag, so it must stay silent when the panel and card come back.
    hiddenPart->setActive(false);
    EXPECT_EQ(panelShown + cardShown, 0) << "not for being made";

    panel->setActive(false);
    card->setActive(false);
    card->setActive(true); // its parent is still hidden: nothing comes on show
    EXPECT_EQ(cardShown, 0);
    // The card's flag was turned on while the panel was hidden, so its one call arrives here
    // together with the panel's. The repeated call changes nothing and tells nobody.
    panel->setActive(true);
    panel->setActive(true); // already shown
    EXPECT_EQ(panelShown, 1);
    EXPECT_EQ(cardShown, 1);
    EXPECT_EQ(hiddenShown, 0);
    hiddenPart->setActive(true);
    EXPECT_EQ(hiddenShown, 1);
}

TEST_F(GameObjectTest, ReparentingKeepsTheWorldOrTheLocalPosition) {
    GameObject* from = engine.createObject("from");
    from->localPosition = {10, 0, 0};
    GameObject* to = engine.createObject("to");
    to->localPosition = {0, 5, 0};
    to->localScale = {2, 2, 1};
    GameObject* kept = from->addChild("kept");
    kept->localPosition = {1, 1, 0};
    GameObject* local = from->addChild("local");
    local->localPosition = {1, 1, 0};

    // The world position (10 + 1, 0 + 1) = (11, 1) is kept, so the local one is recomputed under
    // the new parent: (11 - 0) / 2 = 5.5 and (1 - 5) / 2 = -2.
    kept->setParent(to);
    // With false the local (1, 1) stays, and the world position becomes (0 + 2 * 1, 5 + 2 * 1) =
    // (2, 7).
    local->setParent(to, false);
    EXPECT_EQ(from->childCount(), 0);
    EXPECT_EQ(to->child(1), local);
    expectNear(kept->position(), {11, 1, 0});
    expectNear(kept->localPosition, {5.5f, -2, 0});
    expectNear(local->localPosition, {1, 1, 0});
    expectNear(local->position(), {2, 7, 0});
}

TEST_F(GameObjectTest, ARootMovedUnderAnObjectLeavesTheRootsAndComesBackAsOne) {
    GameObject* a = engine.createObject("a");
    GameObject* b = engine.createObject("b");
    b->setParent(a);
    EXPECT_EQ(engine.roots(), (std::vector<GameObject*>{a}));
    b->setParent(nullptr);
    EXPECT_EQ(engine.roots(), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(a->childCount(), 0);
}

TEST_F(GameObjectTest, AnObjectCannotGoUnderItsOwnDescendant) {
    GameObject* a = engine.createObject("a");
    GameObject* b = a->addChild("b");
    // The request is ignored and both links stay as they were. A cycle would make any walk up the
    // parents endless.
    a->setParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(GameObjectTest, DetachHandsOverTheObject) {
    GameObject* list = engine.createObject("list");
    list->addChild("row");
    ObjectRef row = list->child(0)->detach();
    ASSERT_TRUE(row);
    EXPECT_EQ(list->childCount(), 0);
    EXPECT_EQ(row->parent(), nullptr);
}

TEST_F(GameObjectTest, SetPositionThenPositionRoundTripsUnderScaledParents) {
    GameObject* a = engine.createObject("a");
    a->localPosition = {3, -2, 1};
    a->localScale = {2, 0.5f, 1};
    GameObject* b = a->addChild("b");
    b->localPosition = {1, 1, 0};
    b->localScale = {-1, 4, 1};
    GameObject* c = b->addChild("c");
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{7.5f, -3.25f, 100}, Vec3{-12, 40, 0}}) {
        // Setting must undo the whole chain. For x the world value is 3 + 2 * (1 - cx), so 7.5
        // needs a local x of -1.25; the mirrored scale of b flips the sign.
        c->setPosition(world);
        expectNear(c->position(), world);
    }
    // Scales multiply per axis down the chain: 2 * -1 = -2 and 0.5 * 4 = 2.
    expectNear(c->lossyScale(), {-2, 2, 1});
}

TEST_F(GameObjectTest, SpriteBoundsFollowPivotPixelsPerUnitAndScale) {
    GameObject* picture = engine.createObject("picture");
    picture->localPosition = {1, 2, 0};
    picture->localScale = {2, 2, 1};
    // 40 x 20 pixels at 10 per unit make 4 x 2 units, and 8 x 4 after the scale of 2. The pivot is
    // halfway along the bottom edge, so the left side lies at 1 - 0.5 * 8 = -3 and the bottom at
    // 2.
    picture->spriteRenderer.emplace().sprite = makeSprite(makeTexture(40, 20), {0.5f, 0}, 10);
    expectRect(picture->spriteBounds(), {-3, 2, 8, 4});
    GameObject* empty = engine.createObject("empty");
    empty->localPosition = {4, 5, 0};
    // Without a sprite the bounds are a zero-sized rectangle at the object's position.
    expectRect(empty->spriteBounds(), {4, 5, 0, 0});
}

TEST_F(GameObjectTest, CloneCopiesComponentsAndChildrenButNotBehaviours) {
    struct Counter : Behaviour {};
    auto prefab = std::make_shared<GameObject>("cell");
    prefab->rect = RectLayout::fixed({200, 100});
    prefab->addChild("label")->text.emplace().text = "12";
    prefab->button.emplace();
    prefab->addBehaviour<Counter>();
    GameObject* copy = engine.instantiate(*prefab);
    EXPECT_EQ(copy->name, "cell");
    EXPECT_TRUE(copy->button.has_value());
    EXPECT_EQ(copy->findChild("label")->text->text, "12");
    EXPECT_EQ(copy->findChild("label")->parent(), copy);
    EXPECT_EQ(copy->getBehaviour<Counter>(), nullptr);
    // Changing the copy's label must not reach the prefab, so components are copied and not
    // shared.
    copy->findChild("label")->text->text = "13";
    EXPECT_EQ(prefab->findChild("label")->text->text, "12");
}

// --- UI layout: size = (anchorMax - anchorMin) * parentSize + sizeDelta; the pivot sits at
// lerp(anchorMin, anchorMax, pivot) * parentSize + localPosition from the parent's corner.
struct LayoutCase {
    // Also becomes the test's name, so it must stay unique once its punctuation has turned into
    // underscores.
    const char* what;
    RectLayout rect;
    Vec3 localPosition;
    Rect expected; // canvas units, inside a 1000 x 800 parent whose corner is at (40, 60)
};

class UiLayoutTest : public GameObjectTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayoutTest, PlacesTheElementInItsParent) {
    const LayoutCase& c = GetParam();
    GameObject* canvas = engine.createObject("Canvas");
    canvas->canvas.emplace();
    GameObject* parent = canvas->addChild("parent");
    // With anchor and pivot both at (0, 0), the local position is the corner itself, which puts
    // the parent at (40, 60) on the canvas.
    parent->rect = RectLayout::fixed({1000, 800}, {0, 0}, {0, 0});
    parent->localPosition = {40, 60, 0};
    GameObject* element = parent->addChild("element");
    element->rect = c.rect;
    element->localPosition = c.localPosition;
    expectRect(element->worldRect(), c.expected);
}

// Centred: the pivot is at (40 + 500, 60 + 400) = (540, 460), less half of 100 x 50, giving (490,
// 435). Margins run left, right, bottom, top: the corner is (40 + 10, 60 + 30) and the size (1000
// - 30, 800 - 70). Across the top: the pivot height is 60 + 800 - 5 = 855, and the element hangs
// 120 below it, at 735.
INSTANTIATE_TEST_SUITE_P(
    Anchors, UiLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", RectLayout::fixed({100, 50}), {}, {490, 435, 100, 50}},
        LayoutCase{"offset from the centre", RectLayout::fixed({100, 50}), {10, -20, 0}, {500, 415, 100, 50}},
        LayoutCase{
            "top-left corner, pivot top-left", RectLayout::fixed({100, 50}, {0, 1}, {0, 1}), {}, {40, 810, 100, 50}},
        LayoutCase{"bottom-right anchor, centre pivot", RectLayout::fixed({100, 50}, {1, 0}), {}, {990, 35, 100, 50}},
        LayoutCase{"stretched with margins", RectLayout::stretch(10, 20, 30, 40), {}, {50, 90, 970, 730}},
        LayoutCase{"stretched across the top",
                   RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 120}},
                   {0, -5, 0},
                   {40, 735, 1000, 120}}),
    [](const auto& info) {
        std::string n = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names. The cast keeps
        // isalnum defined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(GameObjectTest, TheCanvasIsTheScreenInCanvasUnits) {
    HeadlessOptions options;
    options.screenWidth = 2160;
    // A second engine with its own screen size, alive beside the fixture's.
    Headless wide(options);
    GameObject* canvas = wide.engine().createObject("Canvas");
    canvas->canvas.emplace();
    expectRect(canvas->worldRect(), {0, 0, 2160, 1920});
    GameObject* full = canvas->addChild("full");
    full->rect = RectLayout::stretch();
    expectRect(full->worldRect(), {0, 0, 2160, 1920});
}

TEST_F(GameObjectTest, NestedScalesShrinkTheElementAboutItsParentsPivot) {
    GameObject* canvas = engine.createObject("Canvas");
    canvas->canvas.emplace();
    GameObject* panel = canvas->addChild("panel");
    panel->rect = RectLayout::fixed({600, 400}); // centred at (540, 960)
    panel->localScale = {0.5f, 0.5f, 1};
    GameObject* button = panel->addChild("button");
    button->rect = RectLayout::fixed({100, 100}, {1, 1}, {1, 1}); // the panel's top-right corner
    // Half scale makes the panel 300 x 200 about its centre, so its top-right corner is (690,
    // 1060). The button shrinks to 50 x 50 and hangs from that corner by its own top-right pivot,
    // at (640, 1010).
    expectRect(panel->worldRect(), {390, 860, 300, 200});
    expectRect(button->worldRect(), {640, 1010, 50, 50});
    // The position is in canvas units and places the pivot, whatever the parent's scale.
    button->setPosition({540, 960, 0});
    expectRect(button->worldRect(), {490, 910, 50, 50}); // its pivot is its top-right corner
}

TEST_F(GameObjectTest, OnlyObjectsUnderACanvasAreUi) {
    GameObject* world = engine.createObject("picture");
    GameObject* canvas = engine.createObject("Canvas");
    canvas->canvas.emplace();
    EXPECT_FALSE(world->isUi());
    // A canvas two levels up is enough; it need not be the direct parent.
    EXPECT_TRUE(canvas->addChild("a")->addChild("b")->isUi());
}

} // namespace
} // namespace tessera
