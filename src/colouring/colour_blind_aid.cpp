/*
 * Reads the setting once, then waits frame by frame until the palette is complete and marks it a
 * single time. The marking puts a glyph on each button and writes a parallel set of text labels
 * over the grid. Both take the glyph from the colour's number, so a button and its cells agree.
 */
#include "colouring/colour_blind_aid.h"

#include "colouring/colour_symbols.h"
#include "colouring/game_manager.h"
#include "engine/engine.h"
#include "state/store_keys.h"

#include <string>
#include <vector>

namespace tessera {

namespace {

constexpr int kCellsPerLabel = 2500;           // as the number labels: one text per ~2500 cells
constexpr const char* kEmptyField = "      ";   // six spaces: one cell
constexpr const char* kAfterSymbol = "    ";    // a glyph counts two spaces

} // namespace

void ColourBlindAid::awake() { on = keys::colourBlindAid.read(engine().prefs()) != 0; }

void ColourBlindAid::update(float) {
    // An unready palette leaves applied_ unset, so the next frame tries again.
    if (!on || applied_ || !paletteReady()) return;
    applied_ = true;
    markButtons();
    writeSymbolLabels();
}

// The analysis has numbered the colours and built their buttons.
bool ColourBlindAid::paletteReady() const {
    const GameManager* gm = gameManager;
    // As many buttons as mapped colours means the list is complete; marking earlier would miss the
    // later buttons.
    return gm && gm->colorButtonList && gm->canvas && gm->textPrefab && !gm->mapping.empty() &&
           gm->colorButtonList->childCount() == static_cast<int>(gm->mapping.size());
}

void ColourBlindAid::markButtons() const {
    const GameObject& list = *gameManager->colorButtonList;
    for (int i = 0; i < list.childCount(); ++i) {
        GameObject* badge = list.child(i)->findChild("symbol");
        GameObject* glyph = badge ? badge->child(0) : nullptr;
        if (!glyph || !glyph->text) continue;
        glyph->text->text = colourSymbolText(i);
        badge->setActive(true);
    }
}

// Row by row as the numbers are written: a symbol field for each uncoloured cell, an
// empty one for the rest.
void ColourBlindAid::writeSymbolLabels() const {
    GameManager& gm = *gameManager;
    const int w = static_cast<int>(gm.textureSize.x), h = static_cast<int>(gm.textureSize.y);
    if (w <= 0 || h <= 0) return;
    // Inverts the mapping from colour to cells into cell to colour; -1 stays where no colour lists
    // the cell.
    std::vector<int> colourOf(static_cast<std::size_t>(w) * h, -1);
    for (int n = 0; n < static_cast<int>(gm.mapping.size()); ++n)
        for (int cell : gm.mapping[n])
            if (cell >= 0 && cell < w * h) colourOf[static_cast<std::size_t>(cell)] = n;
    std::vector<std::string> fields(gm.mapping.size());
    for (int n = 0; n < static_cast<int>(fields.size()); ++n) fields[n] = colourSymbolText(n) + kAfterSymbol;

    const Vec3 holder = gm.spriteController ? gm.spriteController->position() : Vec3{};
    GameObject* label = nullptr;
    for (int y = 0, made = 0; y < h; ++y) {
        // Starts a label once the cells before this row reach the next multiple of 2500: at width
        // 100, rows 0, 25, 50 and so on, each label holding 25 rows.
        if ((y * w) / kCellsPerLabel >= made) {
            label = engine().instantiate(*gm.textPrefab, gm.canvas);
            label->name = "Symbol";
            label->text->font = "FontAwesome";
            label->text->fontSize = kSymbolSize;
            // Rows count from the bottom and the grid is centred on the holder: with height 100,
            // row 25 sits at -25 + 0.63 = -24.37.
            label->setPosition(holder + Vec3{-(w * 0.5f), (y - h * 0.5f) + kSymbolBaseline, 0});
            ++made;
        }
        std::string& text = label->text->text;
        for (int x = 0; x < w; ++x) {
            const int n = colourOf[static_cast<std::size_t>(y) * w + x];
            text += n < 0 ? kEmptyField : fields[n];
        }
        text += "\n";
    }
}

} // namespace tessera
