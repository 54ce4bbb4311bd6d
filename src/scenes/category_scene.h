#pragma once
// The layout of "Category": the top bar with back and the title, a vertical list of
// category cards (picture and name), and the loading panel.
#include "engine/engine.h"

namespace tessera {

void buildCategoryScene(Engine& engine);

} // namespace tessera
