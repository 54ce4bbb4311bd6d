#pragma once
// Every scene of the game, registered with the engine by name.
#include "engine/engine.h"

namespace tessera {

void registerScenes(Engine& engine);

} // namespace tessera
