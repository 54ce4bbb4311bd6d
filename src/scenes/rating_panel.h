#pragma once
// The gallery's rating question.
#include "engine/game_object.h"
#include "navigation/list_manager.h"

namespace tessera {

void buildRatingPanel(GameObject& ui, ListManager& manager);

} // namespace tessera
