#pragma once
// The templates the colouring screen makes objects from: the number label, the palette
// button, the tutorial panel and the award label. They live under a hidden scene root.
#include "engine/engine.h"

namespace tessera {

struct MainTemplates {
    const GameObject* textPrefab = nullptr;
    const GameObject* colorButtonPrefab = nullptr;
    const GameObject* videoPlayer = nullptr;
    const GameObject* achievementTextPrefab = nullptr;
};

MainTemplates buildMainTemplates(Engine& engine);

} // namespace tessera
