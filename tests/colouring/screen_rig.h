#pragma once
// The colouring screen as the player meets it: fixture pictures in the assets (or the
// camera folders), scene "Main" from its real layout, empty "Gallery" and "Home" to leave
// to, and a click counter standing in for the music player.
#include "colouring/camera_handler.h"
#include "colouring/game_manager.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "presentation/music_manager.h"
#include "scenes/main_scene.h"
#include "state/global_values.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tessera::testing {

using Paint = std::function<Colour(int x, int y)>;

inline TextureRef pictureOf(int w, int h, const Paint& paint) {
    TextureRef t = makeTexture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, paint(x, y));
    t->apply();
    return t;
}

// A grey picture whose texels differ from cell to cell, so a thumbnail tells them apart.
inline TextureRef greyOf(int w, int h) {
    return pictureOf(w, h, [w](int x, int y) {
        const float v = 0.3f + 0.05f * static_cast<float>((y * w + x) % 10);
        return Colour{v, v, v, 1};
    });
}

inline constexpr Colour kRed{1, 0, 0, 1};
inline constexpr Colour kBlue{0, 0, 1, 1};

// 4 x 3: red along the bottom-left pair, blue elsewhere, blank in the top right corner.
inline TextureRef leavingPicture() {
    return pictureOf(4, 3, [](int x, int y) {
        if (x == 3 && y == 2) return Colour::clear();
        return y == 0 && x < 2 ? kRed : kBlue;
    });
}

inline Texture decoded(const std::vector<std::uint8_t>& png) {
    Texture t(1, 1);
    EXPECT_TRUE(t.loadImage(png));
    return t;
}

struct ScreenRig {
    Headless headless;
    Engine& engine = headless.engine();
    GameManager* gm = nullptr;
    CameraHandler* view = nullptr;
    AudioSource* clicks = nullptr;

    explicit ScreenRig(HeadlessOptions options = {}) : headless(std::move(options)) {
        engine.registerScene("Main", [](Engine& e) { buildMainScene(e); });
        engine.registerScene("Gallery", [](Engine&) {});
        engine.registerScene("Home", [](Engine&) {});
        engine.loadScene("Home");
        GameObject* music = engine.createObject("Music");
        auto& player = music->addBehaviour<MusicManager>();
        clicks = &music->addChild("Click")->audio.emplace();
        player.clickSource = clicks;
        headless.frame(); // the player's start keeps it across scenes
        engine.prefs().setInt("IsUserLearning", 1); // no tutorial panel over the screen
        GlobalValues::initializeListOfList();          // as the first home screen does
    }

    std::string data(const std::string& relative) const { return headless.dataDir() + "/" + relative; }

    void builtIn(int category, int model, const TextureRef& colour, const TextureRef& grey) {
        headless.writeAssetPng("List/" + std::to_string(category) + "/Color/" + std::to_string(model), *colour);
        headless.writeAssetPng("List/" + std::to_string(category) + "/Grey/" + std::to_string(model), *grey);
        GlobalValues::isCameraSelected = false;
        GlobalValues::currentCategory = category;
        GlobalValues::currentModel = model;
    }

    // Camera picture with file number `id`, the first and only one of the camera list.
    void camera(int id, const TextureRef& colour, const TextureRef& grey) {
        Files::createDirectory(data("Camera/Color"));
        Files::createDirectory(data("Camera/Greyscale"));
        Files::writeAllBytes(data("Camera/Color/" + std::to_string(id) + ".png"), colour->encodeToPNG());
        Files::writeAllBytes(data("Camera/Greyscale/" + std::to_string(id) + ".png"), grey->encodeToPNG());
        GlobalValues::isCameraSelected = true;
        GlobalValues::cameraListTrack = {id};
        GlobalValues::cameraList = {nullptr};
        GlobalValues::currentModel = 0;
        GlobalValues::selectedCameraModelIndex = 0;
    }

    void open() {
        engine.loadScene("Main");
        GameObject* camera = engine.find("Main Camera");
        gm = camera->getBehaviour<GameManager>();
        view = camera->getBehaviour<CameraHandler>();
        headless.frame();
    }

    // Where cell (x, y) of the open picture is on the screen (pixels, origin top left).
    Vec2 cell(int x, int y) const {
        const Vec3 at = gm->spriteController->position();
        return headless.worldToTopLeftScreen(
            {at.x + x + 0.5f - gm->offset.x, at.y + y + 0.5f - gm->offset.y, 0});
    }

    void tap(int x, int y) {
        const Vec2 at = cell(x, y);
        headless.press(at.x, at.y);
        headless.release();
    }

    bool clickNamed(const std::string& name) { return headless.click(name); }
};

} // namespace tessera::testing
