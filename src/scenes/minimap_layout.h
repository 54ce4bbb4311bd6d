#pragma once
// The colouring screen's minimap: a card at the bottom right, just above the palette bar.
#include "engine/engine.h"

namespace tessera {

class CameraHandler;
class GameManager;

// `paletteTop`: the height of the palette bar's top edge above the bottom of `ui`.
void buildMinimap(GameObject& ui, GameManager& gm, CameraHandler& handler, float paletteTop);

} // namespace tessera
