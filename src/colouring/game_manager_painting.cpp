// Painting: a tap colours the cell under the finger, a still hold turns into hold-to-paint,
// an early move is a view gesture. Progress is written as a PNG when the player leaves.
#include "colouring/game_manager.h"

#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {

constexpr float kHoldSeconds = 0.32f;
constexpr float kStillTolerance = 0.008f; // viewport fraction
constexpr float kPointerDepth = 100;

using Gesture = CameraHandler::MouseGesture;

} // namespace

// A small state machine run on the shared gesture field. A press starts at nothing; staying still
// for kHoldSeconds turns it into consectiveColoring, which paints on each later call, while moving
// too far first turns it into gesture, which paints nothing. Either state lasts until the release
// resets it.
void GameManager::coloringDetection() {
    if (!cameraHandler) return;
    const Input& input = engine().input();
    Gesture& gesture = cameraHandler->mouseGesture;

    // Two fingers are the view controller's pinch: no timing, no state change here.
    if (input.getMouseButton() && input.touchCount() != 2) {
        if (gesture == Gesture::consectiveColoring) {
            pixelColoring();
        } else if (gesture == Gesture::nothing) {
            if (input.getMouseButtonDown()) {
                // The press only records its position; timing starts with the next call that still
                // finds the button down.
                initialMousePosition = input.mousePosition();
            } else {
                const View& view = engine().view();
                const Vec3 moved = initialMousePosition - input.mousePosition();
                const float dx = moved.x / static_cast<float>(view.screenWidth());
                const float dy = moved.y / static_cast<float>(view.screenHeight());
                if (std::abs(dx) < kStillTolerance && std::abs(dy) < kStillTolerance) {
                    time += engine().deltaTime();
                    if (time >= kHoldSeconds) {
                        gesture = Gesture::consectiveColoring;
                        if (brush) brush->setActive(true);
                    }
                } else {
                    gesture = Gesture::gesture;
                }
            }
        }
    }

    if (input.getMouseButtonUp()) {
        // Still nothing at release means a short, still tap, so the cell is painted now and not at
        // the press.
        if (gesture == Gesture::nothing) pixelColoring();
        // Closed after the tap's cell has been recorded, and before the gesture is reset for the
        // next press.
        strokes.close(currentIndex);
        if (brush) brush->setActive(false);
        gesture = Gesture::nothing;
        time = 0;
    }
}

void GameManager::pixelColoring() {
    if (isDone || !currentList) return;
    const Vec3 pointer = engine().input().mousePosition();
    const Vec3 world = engine().view().screenToWorldPoint({pointer.x, pointer.y, kPointerDepth});
    const Vec3 holder = spriteController->position();
    // Floor, not a plain cast: just left of the picture -0.3 must become -1 and be refused, where
    // a cast would give 0 and paint the edge column.
    const int cx = static_cast<int>(std::floor(world.x + offset.x - holder.x));
    const int cy = static_cast<int>(std::floor(world.y + offset.y - holder.y));
    if (cx < 0 || cy < 0 || cx >= static_cast<int>(textureSize.x) || cy >= static_cast<int>(textureSize.y)) return;

    // Texels hold 8 bits, so a tenth comes back inexact: 0.3 stored as 77 reads as about 0.302.
    // Rounding both sides makes the comparisons below work.
    const Colour oR = roundColorToTenth(originalTexture2D->getPixel(cx, cy));
    const Colour q = roundColorToTenth(colorTexture2D->getPixel(cx, cy));
    // Refuses blank cells, cells of another colour and cells already coloured; the last keeps a
    // hold resting on one cell from counting it repeatedly.
    if (oR.a < 0.5f || oR != currentColor || oR == q) return;

    IsUserColorTheTexture = true;
    colorTexture2D->setPixel(cx, cy, oR);
    colorTexture2D->apply();
    // Not uploaded: the coloured cell above hides the old mark until the next upload.
    highlightedTexture2D->setPixel(cx, cy, Colour::clear());

    // Row by row, as the analysis numbered the cells: in a picture 15 wide, column 4 of row 2 is
    // 34.
    const int index = cx + cy * originalTexture2D->width();
    recordColoured(index);
    // Erasing in place keeps the list ascending, which hint() relies on when it takes the front as
    // the lowest cell.
    if (const auto it = std::find(currentList->begin(), currentList->end(), index); it != currentList->end())
        currentList->erase(it);
    ++totalColorPixels;
    // Needs the shortened list and the raised total, so it follows both.
    updateProgress();

    if (currentList->empty()) {
        showCheck(*currentColorButton);
        isTextureCompletlyColor();
    }
}

// Shared with the paint bucket; call it once per cell, in painting order.
void GameManager::recordColoured(int cell) {
    colouringOrder.cells.push_back(cell);
    strokes.paint({cell, currentIndex}, currentIndex);
}

// The colour's bar and the whole picture's bar.
void GameManager::updateProgress() {
    // The counter is a float, so this is no integer division: 10 cells with 4 left give 0.6.
    if (Image* fill = progressFill())
        fill->setFillAmount((currentColorCounter - currentList->size()) / currentColorCounter);
    if (completeProgress && totalPixels > 0)
        completeProgress->setFillAmount(static_cast<float>(totalColorPixels) / totalPixels);
}

bool GameManager::saveTextureToFile(const Texture& texture, const std::string& folderName,
                                    const std::string& fileName) {
    return saveTexturePng(engine().files().persistentDataPath() + "/" + folderName, fileName, texture);
}

} // namespace tessera
