#pragma once
// The layout of "Home": a drifting pixel background, the animated title, Play, the camera
// pictures, how to play, and the settings, tutorial and exit panels.
#include "engine/engine.h"

namespace tessera {

void buildHomeScene(Engine& engine);

} // namespace tessera
