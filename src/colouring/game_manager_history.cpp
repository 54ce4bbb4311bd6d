// Undo and redo of whole strokes. Taking a stroke back uncolours its cells, gives them back
// to their colours' lists (in cell order, as the analysis made them), puts back the numbers
// of the colours it finished and the selection it began with; putting it back does the
// reverse. Nothing is written here: leaving saves the picture as it then stands.
#include "colouring/game_manager.h"

#include "engine/engine.h"
#include "presentation/music_manager.h"

#include <algorithm>

namespace tessera {

bool GameManager::canUndo() const { return !isDone && !isTextureComplete && strokes.canUndo(); }

bool GameManager::canRedo() const { return !isDone && !isTextureComplete && strokes.canRedo(); }

void GameManager::undo() {
    if (!canUndo()) return;
    const Stroke stroke = *strokes.undo();
    playClick();
    const int w = static_cast<int>(textureSize.x);
    for (auto it = stroke.cells.rbegin(); it != stroke.cells.rend(); ++it) {
        std::vector<int>& cells = mapping[it->colour];
        if (cells.empty()) showNumber(*colorButtonList->child(it->colour), it->colour);
        cells.insert(std::lower_bound(cells.begin(), cells.end(), it->cell), it->cell);
        colorTexture2D->setPixel(it->cell % w, it->cell / w, Colour::clear());
        colouringOrder.cells.pop_back();
        --totalColorPixels;
    }
    colorTexture2D->apply();
    reselect(stroke.selectionBefore);
}

void GameManager::redo() {
    if (!canRedo()) return;
    const Stroke stroke = *strokes.redo();
    playClick();
    const int w = static_cast<int>(textureSize.x);
    for (const PaintedCell& painted : stroke.cells) {
        std::vector<int>& cells = mapping[painted.colour];
        cells.erase(std::find(cells.begin(), cells.end(), painted.cell));
        if (cells.empty()) showCheck(*colorButtonList->child(painted.colour));
        const int x = painted.cell % w, y = painted.cell / w;
        colorTexture2D->setPixel(x, y, roundColorToTenth(originalTexture2D->getPixel(x, y)));
        highlightedTexture2D->setPixel(x, y, Colour::clear());
        colouringOrder.cells.push_back(painted.cell);
        ++totalColorPixels;
    }
    colorTexture2D->apply();
    const bool finished = std::all_of(mapping.begin(), mapping.end(), [](const auto& cells) { return cells.empty(); });
    if (finished) {
        // The last cells are back: the picture ends as if they had just been coloured.
        currentIndex = stroke.selectionAfter;
        isTextureCompletlyColor();
        return;
    }
    reselect(stroke.selectionAfter);
}

void GameManager::updateHistoryControls() {
    const Input& input = engine().input();
    if (input.undoKeyDown()) undo();
    if (input.redoKeyDown()) redo();
    if (undoButton) undoButton->setActive(canUndo());
    if (redoButton) redoButton->setActive(canRedo());
}

void GameManager::reselect(int colour) {
    unSlectPerviousColorNumbers();
    currentColorButton = colorButtonList->child(colour);
    selectcurrentColorNumbers();
    updateProgress();
}

} // namespace tessera
