/*
 * Gives the engine a builder function for each scene name and fills in the addresses that
 * MostUsedMethod works with. These are read from the environment once, during this call, so later
 * changes to the variables have no effect on them.
 */
#include "scenes/scenes.h"

#include "scenes/category_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/home_scene.h"
#include "scenes/main_scene.h"
#include "scenes/settings.h"
#include "sharing/most_used_method.h"

namespace tessera {

void registerScenes(Engine& engine) {
    MostUsedMethod::addresses = {settings::storeWebPage(), settings::socialPageId(), settings::socialWebPage()};
    engine.registerScene("Home", buildHomeScene);
    engine.registerScene("Category", buildCategoryScene);
    engine.registerScene("Gallery", buildGalleryScene);
    engine.registerScene("Main", buildMainScene);
}

} // namespace tessera
