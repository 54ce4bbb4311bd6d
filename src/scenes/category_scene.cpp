/*
 * Lays out the category screen and leaves its contents to CategoryManager, which receives a card
 * template, the empty list element to put cards in and the loading panel. No card is added to the
 * list here.
 */
#include "scenes/category_scene.h"

#include "navigation/category_manager.h"
#include "scenes/ui_kit.h"

namespace tessera {

namespace {

constexpr float kCardHeight = 400;
constexpr float kPicture = 340;

// One card: the category's picture at the left (child 0), its name beside it (child 1).
const GameObject* cellTemplate(Engine& engine) {
    GameObject* templates = engine.createObject("Templates");
    // The parent is inactive, not the card, so the template stays out of sight while a copy placed
    // under an active parent shows without being switched on.
    templates->setActive(false);
    GameObject* card = makeImage(*templates, "cell", RectLayout::fixed({1000, kCardHeight}), Theme::panel,
                                 ImageShape::Rounded, Theme::cornerRadius);
    card->button.emplace();
    card->outline = Outline{Theme::track, 3};
    GameObject* picture =
        makeImage(*card, "picture", RectLayout::fixed({kPicture, kPicture}, {0, 0.5f}), Colour::white());
    // The picture spans 30 to 370 from the card's left edge; the name starts at 340 + 80 = 420, 50
    // further on.
    picture->localPosition = {30 + kPicture * 0.5f, 0, 0};
    picture->image->preserveAspect = true;
    // Keeps the picture from taking taps meant for the card's button.
    picture->image->raycastTarget = false;
    makeText(*card, "name", "", RectLayout::stretch(kPicture + 80, 40, 0, 0),
             {56, Theme::text, Theme::fontBold, TextAlign::Left});
    return card;
}

} // namespace

void buildCategoryScene(Engine& engine) {
    engine.view().background = Theme::background;
    GameObject* camera = engine.createObject("Main Camera");
    auto& manager = camera->addBehaviour<CategoryManager>();
    manager.cell = cellTemplate(engine);

    GameObject* ui = makeCanvas(engine, "Canvas");
    makeImage(*ui, "background", RectLayout::stretch(), Theme::background)->image->raycastTarget = false;
    GameObject* list = makeElement(*ui, "scrollView", RectLayout::stretch(0, 0, 0, Theme::barHeight));
    list->scrollView.emplace();
    GameObject* content = makeElement(*list, "parent", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}});
    content->layoutGroup = LayoutGroup{false, 40, 40, true};
    manager.parent = content;
    makeTopBar(*ui, "topBar", "Categories", [&manager] { manager.back(); });
    manager.loadingPanel = makeLoadingPanel(*ui, "loadingPanel");
}

} // namespace tessera
