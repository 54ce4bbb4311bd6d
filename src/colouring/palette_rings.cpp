/*
 * Every update sets the fill of each ring from the counts of cells left, then times a press held
 * on a button. Both steps match a button to its colour by its position in the list.
 */
#include "colouring/palette_rings.h"

#include "colouring/game_manager.h"
#include "engine/engine.h"
#include "presentation/toast.h"


namespace tessera {

std::string PaletteRings::leftText(int cells) { return std::to_string(cells) + " left"; }

void PaletteRings::update(float dt) {
    if (!gameManager || !gameManager->colorButtonList) return;
    fillRings();
    watchLongPress(dt);
}

void PaletteRings::fillRings() const {
    const GameManager& gm = *gameManager;
    const GameObject& list = *gm.colorButtonList;
    for (int i = 0; i < list.childCount() && i < static_cast<int>(gm.mapping.size()); ++i) {
        GameObject* ring = list.child(i)->findChild("ring");
        if (!ring || !ring->image) continue;
        const int total = i < static_cast<int>(gm.colorCountList.size()) ? gm.colorCountList[i] : 0;
        const int left = static_cast<int>(gm.mapping[i].size());
        // With 40 cells in all and 10 left the ring stands at 0.75; a colour without cells stays
        // empty instead of dividing by zero.
        ring->image->setFillAmount(total > 0 ? static_cast<float>(total - left) / total : 0);
    }
}

void PaletteRings::watchLongPress(float dt) {
    GameObject* button = engine().focused();
    // Only a direct child of the list counts, which is what lets its sibling index serve below as
    // the palette index.
    const bool onButton = button && button->parent() == gameManager->colorButtonList && engine().input().getMouseButton();
    if (!longPress_.held(engine().input(), onButton, dt, kLongPressSeconds)) return;
    engine().cancelPress(); // the release selects nothing
    const int index = button->siblingIndex();
    if (index < static_cast<int>(gameManager->mapping.size()) && Toast::current)
        Toast::current->Show(leftText(static_cast<int>(gameManager->mapping[index].size())), kToastSeconds);
}

} // namespace tessera
