#include "navigation/category_manager.h"

#include "engine/engine.h"
#include "navigation/loading_script.h"
#include "presentation/music_manager.h"
#include "state/global_values.h"

namespace tessera {

void CategoryManager::start() {
    instantiation();
    if (ScrollView* view = scrollView()) view->setVerticalNormalizedPosition(GlobalValues::verticalPosition);
}

void CategoryManager::update(float) {
    if (!engine().input().backKeyDown()) return;
    // The loader opens the gallery when its pass ends, wherever the player is by then.
    if (loadingPanel && loadingPanel->activeSelf()) return;
    keepScrollPosition();
    engine().loadScene("Home");
}

// A cell's element is named after its category, so scripts tap it by name; its index is
// its place among its siblings.
void CategoryManager::instantiation() {
    if (!cell || !parent) return;
    const auto& names = GlobalValues::categories;
    for (std::size_t i = 0; i < names.size(); ++i) {
        GameObject* made = engine().instantiate(*cell, parent);
        made->name = names[i];
        if (!made->button) made->button.emplace();
        made->button->addListener([this, made] { categorySelection(*made); });
        if (GameObject* picture = made->child(0); picture && picture->image)
            picture->image->sprite = engine().resources().loadSprite("Category/" + std::to_string(i));
        if (GameObject* label = made->child(1); label && label->text) label->text->text = names[i];
    }
}

void CategoryManager::categorySelection(GameObject& tappedCell) {
    playClick();
    GlobalValues::currentCategory = tappedCell.siblingIndex();
    keepScrollPosition();
    if (loadingPanel) loadingPanel->setActive(true);
    openCategoryGallery(engine());
}

void CategoryManager::back() {
    playClick();
    keepScrollPosition();
    engine().loadScene("Home");
}

ScrollView* CategoryManager::scrollView() const {
    GameObject* view = parent ? parent->parent() : nullptr;
    return view && view->scrollView ? &*view->scrollView : nullptr;
}

void CategoryManager::keepScrollPosition() {
    if (ScrollView* view = scrollView()) GlobalValues::verticalPosition = view->verticalNormalizedPosition();
}

} // namespace tessera
