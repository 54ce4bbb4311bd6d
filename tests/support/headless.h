#pragma once
// A whole engine without a window: fresh temporary data and assets folders, scripted
// input in screen pixels (origin top left, as windows report them) and fixed-dt frames.
#include "engine/engine.h"
#include "base/texture.h"

#include <memory>
#include <string>

namespace tessera {

struct HeadlessOptions {
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool useRealAssets = false; // true: the built game resources instead of an empty folder
    Services services;          // the ones left null get the quiet doubles
};

// The engine ends every object (onDestroy included) when the Headless goes, so a fixture
// declares what those onDestroy calls touch before its Headless.
class Headless {
  public:
    explicit Headless(HeadlessOptions options = {});
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    Engine& engine() { return *engine_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& assetsDir() const { return assetsDir_; }
    // Writes a fixture picture as a resource: "List/0/Color/0" -> <assets>/List/0/Color/0.png.
    void writeAssetPng(const std::string& path, const Texture& texture);

    // --- frames
    void frame(float dt = 1.0f / 60);
    void frames(int n);
    void seconds(float s); // 1/60 s frames until s have passed

    // --- input, each one frame
    void press(float x, float y);
    void move(float x, float y);
    void release();
    void touches(Vec2 a, Vec2 b); // two fingers down, or moved
    void lift();                  // every finger and the pointer up
    void wheel(float steps);
    void backKey();
    void click(GameObject& element);     // press and release on the centre of its rectangle
    bool click(const std::string& name); // the shown element of that name; false when none

    // --- where things are, in screen pixels with the origin top left
    Vec2 worldToTopLeftScreen(Vec3 world) const;
    Vec2 canvasToTopLeftScreen(Vec2 canvas) const;
    Vec2 centreOf(const GameObject& element) const;

    InputSnapshot& input() { return input_; } // the snapshot the next frame will see

  private:
    std::string dataDir_, assetsDir_;
    bool ownAssets_ = false;
    std::unique_ptr<Engine> engine_;
    InputSnapshot input_;
};

} // namespace tessera
