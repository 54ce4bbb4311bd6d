// The colour-blind aid's switch in the home screen's settings: off on a fresh install,
// stored when flipped, and still on after the game starts again on the same data.
#include "navigation/navigation_rig.h"

#include "state/store_keys.h"

#include <gtest/gtest.h>

namespace tessera::testing {
namespace {

bool aidSwitchOn(Engine& engine) {
    const GameObject* row = engine.find("colourBlindAid");
    return row && row->toggle && row->toggle->isOn();
}

TEST(ColourBlindSetting, OffOnAFreshInstallAndOnAfterARestartOnceSwitchedOn) {
    NavigationRig rig;
    rig.startHome();
    ASSERT_TRUE(rig.headless.click("setting"));
    rig.headless.seconds(0.6f);
    ASSERT_TRUE(rig.engine.find("colourBlindAid"));
    EXPECT_FALSE(aidSwitchOn(rig.engine));
    ASSERT_TRUE(rig.headless.click("colourBlindAid"));
    rig.headless.seconds(1.1f); // the store writes its file within a second of a change
    EXPECT_EQ(keys::colourBlindAid.read(rig.engine.prefs()), 1);

    // A second run of the game on the same data folder.
    MusicManager::musicController = nullptr;
    Engine again(EngineConfig{rig.headless.dataDir(), rig.headless.assetsDir(), 1080, 1920});
    registerScenes(again);
    EXPECT_EQ(keys::colourBlindAid.read(again.prefs()), 1);
    again.loadScene("Home");
    again.step(1.0f / 60, {});
    // The settings panel is hidden until opened; its switch already shows the stored value.
    const GameObject* panel = again.find("Canvas") ? again.find("Canvas")->findDescendant("colourBlindAid") : nullptr;
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->toggle->isOn());
    MusicManager::musicController = nullptr;
}

} // namespace
} // namespace tessera::testing
