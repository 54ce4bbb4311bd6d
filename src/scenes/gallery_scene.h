#pragma once
// The layout of "Gallery": the top bar, the list of pictures two a row, the camera-mode
// controls, the loading panel (child 3 of "Canvas"), the delete question and the capture
// screen (capture_screen.h).
//
// The list counts in its own units: a row is 190 of them. The list's element is scaled by
// kGalleryListScale, so a row is about 500 canvas units and a thumbnail nearly half a
// phone-wide screen; a wider window keeps the two a row in a middle column of that width.
#include "engine/engine.h"

namespace tessera {

inline constexpr float kGalleryListScale = 2.6f;

void buildGalleryScene(Engine& engine);

} // namespace tessera
