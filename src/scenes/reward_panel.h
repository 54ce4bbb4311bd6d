#pragma once
// The home screen's daily reward: the gift button with its dot, and the panel of seven
// day buttons (one row on a wide screen, two on a phone-shaped one).
#include "engine/game_object.h"

namespace tessera {

class Home;

void buildRewardButton(GameObject& ui, Home& home);
void buildRewardPanel(GameObject& ui, Home& home);

} // namespace tessera
