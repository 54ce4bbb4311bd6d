#pragma once
// The screens around the pictures as the player meets them: every scene from its real
// layout, fixture pictures in the assets and saved files in the data folder.
#include "engine/engine.h"
#include "engine/files.h"
#include "navigation/loading_script.h"
#include "presentation/music_manager.h"
#include "scenes/scenes.h"
#include "state/global_values.h"
#include "support/headless.h"

#include <string>

namespace tessera::testing {

// A small picture whose texels tell fixtures apart.
inline TextureRef fixtureTexture(int w, int h, Colour colour) {
    TextureRef t = makeTexture(w, h);
    t->fill(colour);
    t->apply();
    return t;
}

// A channel of a whole 8-bit step, as a texture reads it back.
constexpr float byte(int v) { return static_cast<float>(v) * (1.0f / 255.0f); }
inline constexpr Colour kSaved{byte(51), byte(153), byte(51), 1};
inline constexpr Colour kGrey{byte(128), byte(128), byte(128), 1};

struct NavigationRig {
    Headless headless;
    Engine& engine = headless.engine();

    explicit NavigationRig(HeadlessOptions options = {}) : headless(std::move(options)) {
        MusicManager::musicController = nullptr;
        registerScenes(engine);
    }

    // The first home screen of a run, with its player started and the settings applied.
    void startHome() {
        engine.loadScene("Home");
        headless.seconds(0.1f);
    }

    std::string data(const std::string& relative) const { return headless.dataDir() + "/" + relative; }

    void writeFile(const std::string& relative, const TextureRef& texture) {
        const std::string path = data(relative);
        Files::createDirectory(path.substr(0, path.rfind('/')));
        Files::writeAllBytes(path, texture->encodeToPNG());
    }

    void writeThumbnail(int category, int model, Colour colour = kSaved) {
        writeFile("List/" + std::to_string(category) + "/" + std::to_string(model) + ".png",
                  fixtureTexture(4, 4, colour));
    }

    // A camera picture's colour and grey files, and its thumbnail and progress when coloured.
    void writeCameraPicture(int id, bool coloured) {
        const std::string n = std::to_string(id);
        writeFile("Camera/Color/" + n + ".png", fixtureTexture(3, 3, {1, 0, 0, 1}));
        writeFile("Camera/Greyscale/" + n + ".png", fixtureTexture(3, 3, kGrey));
        if (!coloured) return;
        // In the game's order: the progress first, then the thumbnail.
        writeFile("Camera/List/" + n + "c.png", fixtureTexture(3, 3, {1, 0, 0, 1}));
        writeFile("Camera/List/" + n + ".png", fixtureTexture(3, 3, kSaved));
    }

    void writeGrey(int category, int model) {
        headless.writeAssetPng("List/" + std::to_string(category) + "/Grey/" + std::to_string(model),
                               *fixtureTexture(4, 4, kGrey));
    }

    GameObject* shown(const std::string& name) const { return engine.find(name); }
    bool isShown(const std::string& name) const { return engine.find(name) != nullptr; }
    LoadingScript& loader() const { return *LoadingScript::of(engine); }
};

} // namespace tessera::testing
