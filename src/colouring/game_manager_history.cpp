// Undo and redo of whole strokes. Taking a stroke back uncolours its cells, gives them back
// to their colours' lists (in cell order, as the analysis made them), puts back the numbers
// of the colours it finished and the selection it began with; putting it back does the
// reverse. Nothing is written here: leaving saves the picture as it then stands.
#include "colouring/game_manager.h"

#include "engine/engine.h"
#include "presentation/music_manager.h"

#include <algorithm>
#include <iterator>

namespace tessera {

bool GameManager::canUndo() const { return !isDone && !isTextureComplete && strokes.canUndo(); }

bool GameManager::canRedo() const { return !isDone && !isTextureComplete && strokes.canRedo(); }

void GameManager::undo() {
    if (!canUndo()) return;
    const Stroke stroke = *strokes.undo();
    playClick();
    const int w = static_cast<int>(textureSize.x);
    // Back into each colour's list in cell order, merged at once: a bucket of ten thousand
    // cells must not be inserted one by one.
    std::vector<std::vector<int>> restored(mapping.size());
    for (const PaintedCell& painted : stroke.cells) {
        restored[painted.colour].push_back(painted.cell);
        colorTexture2D->setPixel(painted.cell % w, painted.cell / w, Colour::clear());
    }
    for (std::size_t colour = 0; colour < restored.size(); ++colour) {
        if (restored[colour].empty()) continue;
        std::vector<int>& cells = mapping[colour];
        if (cells.empty()) showNumber(*colorButtonList->child(static_cast<int>(colour)), static_cast<int>(colour));
        std::sort(restored[colour].begin(), restored[colour].end());
        std::vector<int> merged;
        merged.reserve(cells.size() + restored[colour].size());
        std::merge(cells.begin(), cells.end(), restored[colour].begin(), restored[colour].end(), std::back_inserter(merged));
        cells = std::move(merged);
    }
    colouringOrder.cells.resize(colouringOrder.cells.size() - stroke.cells.size());
    totalColorPixels -= static_cast<int>(stroke.cells.size());
    colorTexture2D->apply();
    reselect(stroke.selectionBefore);
}

void GameManager::redo() {
    if (!canRedo()) return;
    const Stroke stroke = *strokes.redo();
    playClick();
    const int w = static_cast<int>(textureSize.x);
    std::vector<bool> painted(static_cast<std::size_t>(originalTexture2D->width()) * originalTexture2D->height());
    for (const PaintedCell& cell : stroke.cells) {
        painted[cell.cell] = true;
        const int x = cell.cell % w, y = cell.cell / w;
        colorTexture2D->setPixel(x, y, roundColorToTenth(originalTexture2D->getPixel(x, y)));
        highlightedTexture2D->setPixel(x, y, Colour::clear());
        colouringOrder.cells.push_back(cell.cell);
    }
    for (std::size_t colour = 0; colour < mapping.size(); ++colour) {
        std::vector<int>& cells = mapping[colour];
        if (cells.empty() || std::erase_if(cells, [&painted](int cell) { return painted[cell]; }) == 0) continue;
        if (cells.empty()) showCheck(*colorButtonList->child(static_cast<int>(colour)));
    }
    totalColorPixels += static_cast<int>(stroke.cells.size());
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
