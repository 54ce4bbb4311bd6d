/*
 * Turns a gallery row into two picture cells and refills it when the row is given other data.
 * CellView::of prepares a row once, adding listeners and remembering the image elements; SetData
 * then works out which pictures belong there, and fill chooses the sprites. The image's name
 * carries the picture index to ButtonListener, so the click handlers stay the same when the
 * contents change.
 */
#include "navigation/cell_view.h"

#include "engine/engine.h"
#include "navigation/button_listener.h"
#include "navigation/simple_demo.h"
#include "state/global_values.h"

#include <charconv>

namespace tessera {

namespace {

constexpr int kDeleteButton = 1;

GameObject* deleteButtonOf(GameObject& cell) { return cell.child(kDeleteButton); }

void wire(GameObject& cell) {
    auto& listener = cell.addBehaviour<ButtonListener>();
    if (!cell.button) cell.button.emplace();
    // Assigning onClick replaces earlier handlers instead of adding to them. The handlers hold a
    // reference to the listener, so it must exist for as long as they can run.
    cell.button->onClick = {[&listener] { listener.buttonClick(); }};
    if (GameObject* remove = deleteButtonOf(cell)) {
        if (!remove->button) remove->button.emplace();
        remove->button->onClick = {[&listener] { listener.openDeletePanel(); }};
    }
}

} // namespace

CellView& CellView::of(GameObject& row) {
    // A row that already has its view is returned as it is, which keeps a second listener from
    // being added to its cells.
    if (auto* view = row.getBehaviour<CellView>()) return *view;
    auto& view = row.addBehaviour<CellView>();
    for (int u = 0; u < 2; ++u) {
        GameObject* cell = row.child(u);
        if (!cell) continue;
        wire(*cell);
        view.galleryImages[u] = cell->child(0);
    }
    return view;
}

void CellView::SetData(const Data& data) {
    int r = 0;
    const std::string& text = data.someText;
    if (std::from_chars(text.data(), text.data() + text.size(), r).ec != std::errc{}) return;
    for (int u = 0; u < 2; ++u) {
        GameObject* image = galleryImages[u];
        GameObject* cell = image ? image->parent() : nullptr;
        if (!cell) continue;
        // Row 3 holds pictures 6 and 7; with totalCells at 7 the second cell is hidden. Text that
        // does not start with a number leaves the row unchanged.
        const int k = 2 * r + u;
        if (k >= GlobalValues::totalCells) {
            cell->setActive(false);
            continue;
        }
        // The cell may have been hidden by earlier data, so it is switched on again.
        cell->setActive(true);
        cell->name = "picture" + std::to_string(k);
        // Must stay a bare number, since pictureIndexOf rejects anything else.
        image->name = std::to_string(k);
        fill(*image, k);
    }
}

// The saved thumbnail when there is one, else the grey picture; camera pictures always
// have one (their grey picture stands in).
void CellView::fill(GameObject& image, int k) const {
    if (!image.image) image.image.emplace();
    SpriteRef sprite;
    if (GlobalValues::isCameraSelected) {
        if (k < static_cast<int>(GlobalValues::cameraList.size())) sprite = GlobalValues::cameraList[k];
    } else {
        const int c = GlobalValues::currentCategory;
        const auto& loaded = GlobalValues::spritesDictionary;
        if (c < static_cast<int>(loaded.size()))
            if (auto it = loaded[c].find(k); it != loaded[c].end()) sprite = it->second;
        if (!sprite)
            sprite = engine().resources().loadSprite("List/" + std::to_string(c) + "/Grey/" + std::to_string(k));
    }
    // Assigned even when no sprite was found, so a refilled cell does not keep its former picture.
    image.image->sprite = std::move(sprite);
    if (GameObject* remove = image.parent() ? deleteButtonOf(*image.parent()) : nullptr)
        remove->setActive(GlobalValues::isCameraSelected);
}

} // namespace tessera
