#pragma once
// The colouring screen's invite button and the countdown beside it, under the view-reset
// button (so they go with it in the preview and the finished view).
#include "engine/game_object.h"

namespace tessera {

// `controller` carries the screen's controllers; the Invite joins them there.
void buildInvite(GameObject& controller, GameObject& middleIcons);

} // namespace tessera
