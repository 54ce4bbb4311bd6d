/*
 * Runs an engine for tests on folders of its own, one frame at a time. Each input helper changes
 * the stored snapshot and then steps a frame, so the game has handled the input when the helper
 * returns. Held pointers and touches stay in the snapshot between frames, while the wheel and keys
 * last for one. Positions are converted to a top-left origin before they are used as input.
 */
#include "support/headless.h"

#include "state/global_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tessera {
namespace {

std::string makeTempFolder(const char* kind) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("tessera-") + kind + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

} // namespace

Headless::Headless(HeadlessOptions options) : dataDir_(makeTempFolder("data")) {
    if (options.useRealAssets) {
        assetsDir_ = TESSERA_ASSETS_DIR;
    } else {
        assetsDir_ = makeTempFolder("assets");
        ownAssets_ = true;
    }
    // Static game state survives from an earlier engine in the same program, so it is reset before
    // the new engine can read it.
    GlobalValues::resetForNewRun();
    EngineConfig config{dataDir_, assetsDir_, options.screenWidth, options.screenHeight};
    engine_ = std::make_unique<Engine>(config, options.services);
}

Headless::~Headless() {
    // The engine goes first, while its folders still exist, because objects ending with it may
    // still use files.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
    // With real assets the folder belongs to the build and must not be deleted.
    if (ownAssets_) std::filesystem::remove_all(assetsDir_, ignored);
}

void Headless::writeAssetPng(const std::string& path, const Texture& texture) {
    const std::filesystem::path file = std::filesystem::path(assetsDir_) / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    const auto bytes = texture.encodeToPNG();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Headless::frame(float dt) {
    engine_->step(dt, input_);
    // These are events of a single frame. Left set, one turn of the wheel or press of a key would
    // repeat on every later frame.
    input_.wheel = 0;
    input_.backKey = input_.undoKey = input_.redoKey = false;
}

void Headless::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame();
}

void Headless::seconds(float s) {
    // Rounds up to whole frames: 0.5 s gives ceil(29.9999) = 30. The small subtraction stops a
    // rounding error just above a whole number from adding a frame.
    const int n = static_cast<int>(std::ceil(s * 60 - 1e-4f));
    frames(n);
}

void Headless::press(float x, float y) {
    input_.pointerHeld = true;
    input_.pointer = {x, y};
    frame();
}

void Headless::move(float x, float y) {
    input_.pointer = {x, y};
    // During a two-finger gesture the pointer is also the first finger, so the two are kept at the
    // same place.
    if (!input_.touches.empty()) input_.touches[0] = input_.pointer;
    frame();
}

void Headless::release() {
    input_.pointerHeld = false;
    frame();
}

void Headless::touches(Vec2 a, Vec2 b) {
    input_.pointerHeld = true;
    input_.pointer = a;
    input_.touches = {a, b};
    frame();
}

void Headless::lift() {
    input_.pointerHeld = false;
    input_.touches.clear();
    frame();
}

void Headless::wheel(float steps) {
    input_.wheel = steps;
    frame();
}

void Headless::backKey() {
    input_.backKey = true;
    frame();
}

Vec2 Headless::worldToTopLeftScreen(Vec3 world) const {
    const Vec3 s = engine_->view().worldToScreenPoint(world);
    // The view measures y from the bottom and input from the top: on a screen 1920 high, y 300
    // becomes 1620.
    return {s.x, static_cast<float>(engine_->view().screenHeight()) - s.y};
}

Vec2 Headless::canvasToTopLeftScreen(Vec2 canvas) const {
    const Vec2 s = engine_->view().canvasToScreen(canvas);
    return {s.x, static_cast<float>(engine_->view().screenHeight()) - s.y};
}

Vec2 Headless::centreOf(const GameObject& element) const { return canvasToTopLeftScreen(element.worldRect().centre()); }

void Headless::click(GameObject& element) {
    const Vec2 at = centreOf(element);
    press(at.x, at.y);
    release();
}

bool Headless::click(const std::string& name) {
    GameObject* element = engine_->find(name);
    if (!element) {
        // Marks the running test as failed but does not stop it, so a caller that needs the
        // element must check the result.
        ADD_FAILURE() << "no shown element named '" << name << "'";
        return false;
    }
    click(*element);
    return true;
}

} // namespace tessera
