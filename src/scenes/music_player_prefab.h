#pragma once
// The music player of a run, as the first home screen creates it.
#include "engine/engine.h"

namespace tessera {

// A scene root "Music" with four sources ("Background" looping, "Click", "ColorButton",
// "Completion") and the MusicManager wired to them. Everything starts muted with both
// flags off: the stored settings then switch music and sound on through the home
// screen's switches. The player marks itself persistent when it starts.
GameObject* createMusicPlayer(Engine& engine);

} // namespace tessera
