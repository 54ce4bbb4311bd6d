#pragma once
// Small layouts the presentation tests share: a music player wired like the real one, the
// home screen's two switches, and a panel whose content starts at scale 0.
#include "engine/engine.h"
#include "presentation/music_manager.h"
#include "support/headless.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tessera {

// A tenth of a second of silence as 16-bit mono PCM, enough to count as an audio clip.
inline void writeSilentWav(const std::string& assetsDir, const std::string& path) {
    const std::filesystem::path file = std::filesystem::path(assetsDir) / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    const std::uint32_t rate = 22050, samples = rate / 10, dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(0);
}

// An empty scene to build in, so a test can also change scenes.
inline void openEmptyScene(Engine& engine, const std::string& name = "Test") {
    if (!engine.hasScene(name)) engine.registerScene(name, [](Engine&) {});
    engine.loadScene(name);
}

inline void ensureScene(Engine& engine) {
    if (engine.sceneName().empty()) openEmptyScene(engine);
}

// The player as the home screen gets it: four muted sources, both flags off. Tracks
// Music/0..2 and the effects exist in the assets folder.
struct PlayerRig {
    explicit PlayerRig(Headless& headless) : engine(headless.engine()) {
        for (const char* clip :
             {"Music/0", "Music/1", "Music/2", "Sounds/click", "Sounds/pick", "Sounds/completion", "Sounds/success"})
            writeSilentWav(headless.assetsDir(), clip);
        ensureScene(engine);
        player = engine.createObject("Music");
        manager = &player->addBehaviour<MusicManager>();
        manager->backgroundSource = source("Background");
        manager->clickSource = source("Click");
        manager->colorButtonSource = source("ColorButton");
        manager->completionSource = source("Completion");
        manager->completion = engine.resources().loadAudioClip("Sounds/completion");
        manager->success = engine.resources().loadAudioClip("Sounds/success");
        manager->completionSource->clip = manager->completion;
    }

    AudioSource* source(const char* name) {
        AudioSource& s = player->addChild(name)->audio.emplace();
        s.mute = true;
        return &s;
    }

    Engine& engine;
    GameObject* player = nullptr;
    MusicManager* manager = nullptr;
};

// The settings panel's switches, wired the way the home screen wires them, and its
// userSetting step: flag false, then the switch on, so the switch's action does the work.
struct SwitchRig {
    explicit SwitchRig(Engine& engine) {
        GameObject* music = engine.createObject("music");
        GameObject* sound = engine.createObject("sound");
        musicSwitch = &music->toggle.emplace();
        soundSwitch = &sound->toggle.emplace();
        musicSwitch->onValueChanged = [](bool) { MusicManager::musicController->musicSetting(); };
        soundSwitch->onValueChanged = [](bool) { MusicManager::musicController->soundSetting(); };
    }

    void userSetting(Preferences& prefs) const {
        MusicManager& player = *MusicManager::musicController;
        if (prefs.getInt("IsMusicOn", 1) == 1) {
            player.isMusicOn = false;
            musicSwitch->setIsOn(true);
        }
        if (prefs.getInt("IsSoundOn", 1) == 1) {
            player.isSoundOn = false;
            soundSwitch->setIsOn(true);
        }
    }

    Toggle* musicSwitch = nullptr;
    Toggle* soundSwitch = nullptr;
};

// A full-screen panel whose first child, the content, waits at scale 0 to be opened.
inline GameObject* makePanel(Engine& engine, const std::string& name = "panel") {
    GameObject* canvas = engine.createObject("Canvas");
    canvas->canvas.emplace();
    GameObject* panel = canvas->addChild(name);
    panel->rect = RectLayout::stretch();
    GameObject* content = panel->addChild("content");
    content->rect = RectLayout::fixed({600, 400});
    content->localScale = {0, 0, 0};
    return panel;
}

} // namespace tessera
