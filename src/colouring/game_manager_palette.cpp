// The palette: choosing a colour marks its uncoloured cells and moves the colour progress
// bar onto its button.
#include "colouring/game_manager.h"

#include "engine/engine.h"
#include "engine/layout.h"
#include "presentation/music_manager.h"

namespace tessera {

namespace {

constexpr float kSelectedScale = 0.85f;
constexpr float kCheckFontSize = 40;

} // namespace

void GameManager::colorSelection() {
    if (MusicManager::musicController) MusicManager::musicController->colorButtonSound();
    // Only a pressed palette button can become the selection.
    GameObject* pressed = engine().focused();
    if (!pressed || pressed->parent() != colorButtonList) return;
    unSlectPerviousColorNumbers();
    currentColorButton = pressed;
    selectcurrentColorNumbers();
}

void GameManager::selectcurrentColorNumbers() {
    currentIndex = currentColorButton->siblingIndex();
    currentColor = currentColorButton->image->colour;
    Image* fill = progressFill();
    if (fill) fill->colour = currentColor;
    currentList = &mapping[currentIndex];
    currentColorCounter = static_cast<float>(colorCountList[currentIndex]);

    const int w = static_cast<int>(textureSize.x);
    for (int p : *currentList) highlightedTexture2D->setPixel(p - w * (p / w), p / w, highlightColor);
    highlightedTexture2D->apply();

    currentColorButton->localScale = {kSelectedScale, kSelectedScale, 0};
    progressBar->setParent(currentColorButton, false);
    if (fill) fill->setFillAmount((currentColorCounter - currentList->size()) / currentColorCounter);
    // The palette scrolls to the selected colour, also when the selection moved on by itself.
    if (GameObject* palette = colorButtonList->parent(); palette && palette->scrollView)
        scrollIntoView(*palette, *currentColorButton);
}

// The old marks go without an upload: the selection that follows uploads once, so the
// old and the new marks change on screen together.
void GameManager::unSlectPerviousColorNumbers() {
    if (!currentColorButton) return;
    const int w = static_cast<int>(textureSize.x);
    for (int p : *currentList) highlightedTexture2D->setPixel(p % w, p / w, Colour::clear());
    currentColorButton->localScale = {1, 1, 0};
}

// The label font has no check mark: the finished colour's label switches to the icon font.
void GameManager::showCheck(GameObject& button) const {
    GameObject* label = button.child(0);
    if (!label || !label->text) return;
    label->text->text = check;
    label->text->fontSize = kCheckFontSize;
    label->text->font = "FontAwesome";
}

// The number as the palette first showed it, in the template's font.
void GameManager::showNumber(GameObject& button, int colour) const {
    GameObject* label = button.child(0);
    const GameObject* original = colorButtonPrefab ? colorButtonPrefab->child(0) : nullptr;
    if (!label || !label->text || !original || !original->text) return;
    label->text->text = std::to_string(colour);
    label->text->fontSize = original->text->fontSize;
    label->text->font = original->text->font;
}

Image* GameManager::progressFill() const {
    GameObject* fill = progressBar ? progressBar->child(0) : nullptr;
    return fill && fill->image ? &*fill->image : nullptr;
}

} // namespace tessera
