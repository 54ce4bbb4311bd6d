/*
 * Keeps a transparent texture over the picture in step with the selected colour's list of cells.
 * The first update that finds a picture with a size makes the layer. Later updates compare the
 * list's address, its length and the picture's revision with those last seen; on a difference the
 * new mask is compared with the old one, and only changed cells and their four neighbours are
 * drawn again.
 */
#include "colouring/selection_outline.h"

#include "colouring/game_manager.h"
#include "engine/engine.h"
#include "state/store_keys.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr int kOutlineOrder = 5; // over the colour layer and the grid
constexpr Colour kDark{0.05f, 0.05f, 0.08f, 1};
constexpr Colour kLight{1, 1, 1, 1};

} // namespace

void SelectionOutline::awake() { on = keys::colourBlindAid.read(engine().prefs()) != 0; }

void SelectionOutline::update(float) {
    if (!on || !gameManager || !gameManager->currentList || !gameManager->colorTexture2D) return;
    if (!layer_ && !makeLayer()) return;
    if (selectionMoved()) follow();
}

bool SelectionOutline::makeLayer() {
    GameManager& gm = *gameManager;
    w_ = static_cast<int>(gm.textureSize.x);
    h_ = static_cast<int>(gm.textureSize.y);
    if (w_ <= 0 || h_ <= 0 || !gm.spriteController) return false;
    // Whole texels a cell: a longest side of 200 gives 1024 / 200 = 5, one of 100 gives 10, held
    // to 8, and one past 1024 gives 0, raised to 1.
    k_ = std::clamp(kMaxLayerSide / std::max(w_, h_), 1, 8);
    texture_ = makeTexture(w_ * k_, h_ * k_);
    texture_->filterMode = FilterMode::Point;
    texture_->fill(Colour::clear());
    texture_->apply();
    layer_ = gm.spriteController->addChild("selectionOutline");
    SpriteRenderer& r = layer_->spriteRenderer.emplace();
    r.sprite = makeSprite(texture_, {0.5f, 0.5f}, static_cast<float>(k_));
    r.sortingOrder = kOutlineOrder;
    selected_.assign(static_cast<std::size_t>(w_) * h_, 0);
    return true;
}

bool SelectionOutline::selectionMoved() const {
    const GameManager& gm = *gameManager;
    // The same list can change in place, so its address alone would not show a cell joining or
    // leaving.
    return gm.currentList != list_ || gm.currentList->size() != size_ || gm.colorTexture2D->revision() != revision_;
}

void SelectionOutline::follow() {
    const GameManager& gm = *gameManager;
    list_ = gm.currentList;
    size_ = list_->size();
    revision_ = gm.colorTexture2D->revision();
    next_.assign(selected_.size(), 0);
    for (int p : *list_)
        if (p >= 0 && p < w_ * h_) next_[static_cast<std::size_t>(p)] = 1;
    // A cell that joined or left changes its own lines and its neighbours' shared ones.
    redraw_.assign(selected_.size(), 0);
    bool any = false;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w_ + x;
            if (next_[i] == selected_[i]) continue;
            any = true;
            for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (x + dx >= 0 && x + dx < w_ && y + dy >= 0 && y + dy < h_) redraw_[i + dy * w_ + dx] = 1;
        }
    if (!any) return;
    // Swapped before drawing, because drawCell asks selected_ about the neighbours and needs the
    // new state.
    selected_.swap(next_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (redraw_[static_cast<std::size_t>(y) * w_ + x]) drawCell(x, y);
    texture_->apply();
}

bool SelectionOutline::selected(int x, int y) const {
    // Cells beyond the picture count as unselected, so a patch at the border is closed by a line
    // there too.
    return x >= 0 && y >= 0 && x < w_ && y < h_ && selected_[static_cast<std::size_t>(y) * w_ + x];
}

// Along each side that borders an unselected cell: a dark texel at the edge and, where a
// cell has room, a light one inside it, so the line shows on dark and light alike.
void SelectionOutline::drawCell(int x, int y) {
    const bool inside = selected(x, y);
    const bool left = inside && !selected(x - 1, y), right = inside && !selected(x + 1, y);
    const bool below = inside && !selected(x, y - 1), above = inside && !selected(x, y + 1);
    const int light = k_ >= 6 ? 1 : -1; // the light texel's distance from the edge
    for (int ty = 0; ty < k_; ++ty)
        for (int tx = 0; tx < k_; ++tx) {
            // A side without a line counts as k_, farther than any texel, so it never wins. With
            // k_ at 8 and only the left side open, columns 0, 1 and 2 come out dark, light and
            // clear. An unselected cell comes out clear all over, which wipes its old line.
            const int fromEdge = std::min({left ? tx : k_, right ? k_ - 1 - tx : k_, below ? ty : k_, above ? k_ - 1 - ty : k_});
            const Colour c = fromEdge == 0 ? kDark : fromEdge == light ? kLight : Colour::clear();
            texture_->setPixel(x * k_ + tx, y * k_ + ty, c);
        }
}

} // namespace tessera
