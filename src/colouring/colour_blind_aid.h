#pragma once
// The colour-blind aid, on a switch of the home screen's settings: each palette colour
// also gets a symbol, on its button and, small, in the top left corner of each of its
// uncoloured cells beside the number. The symbols are number-label texts of their own in
// the icon font, so they are laid out, cached and hidden under coloured cells as the
// numbers are. The outline of the selected colour's cells is SelectionOutline's.
#include "engine/game_object.h"

namespace tessera {

class GameManager;

class ColourBlindAid : public Behaviour {
public:
    static constexpr float kSymbolSize = 0.22f;     // world units
    static constexpr float kSymbolBaseline = 0.63f; // above the cell's bottom edge

    GameManager* gameManager = nullptr;
    bool on = false; // the stored setting, read when the screen is made

    void awake() override;
    void update(float dt) override;
    bool applied() const { return applied_; }

private:
    bool paletteReady() const;
    void markButtons() const;
    void writeSymbolLabels() const;
    bool applied_ = false;
};

} // namespace tessera
