#pragma once
// The layout of "Main", the colouring screen: the picture and its layers in the world, the
// top bar with the tools, the palette, the panels, and the templates the screen makes
// objects from.
#include "engine/engine.h"

namespace tessera {

// The view size a 15-wide picture fits with a margin on a 1080 x 1920 screen.
inline constexpr float kMainViewSize = 16;

void buildMainScene(Engine& engine);

} // namespace tessera
