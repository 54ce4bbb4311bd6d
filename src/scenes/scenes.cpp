#include "scenes/scenes.h"

#include "scenes/main_scene.h"

namespace tessera {

void registerScenes(Engine& engine) {
    engine.registerScene("Main", buildMainScene);
}

} // namespace tessera
