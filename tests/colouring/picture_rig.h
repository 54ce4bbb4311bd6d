#pragma once
// A colouring screen on a small fixture picture: the picture is written into the headless
// assets folder, the scene "Main" is opened on it and cells are pressed by coordinate.
#include "colouring/camera_handler.h"
#include "colouring/game_manager.h"
#include "scenes/scenes.h"
#include "state/global_values.h"
#include "support/headless.h"

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tessera {

// Rows from the top row down, one character a cell; '.' is a blank (transparent) pixel.
inline TextureRef pictureFrom(const std::vector<std::string>& rows, const std::map<char, Colour>& colours) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    TextureRef picture = makeTexture(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const char c = rows[row][x];
            picture->setPixel(x, h - 1 - row, c == '.' ? Colour::clear() : colours.at(c));
        }
    return picture;
}

// A w x h picture whose cells all have one colour.
inline TextureRef plainPicture(int w, int h, Colour colour = {0.8f, 0.2f, 0.2f, 1}) {
    TextureRef picture = makeTexture(w, h);
    picture->fill(colour);
    return picture;
}

// Texels are kept in 8 bits: two colours are the same texel when their bytes agree.
inline bool sameTexel(Colour a, Colour b) {
    auto byte = [](float c) { return std::lround(c * 255); };
    return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b) && byte(a.a) == byte(b.a);
}

class PictureRig {
public:
    explicit PictureRig(HeadlessOptions options = {}) : headless(std::move(options)) {
        registerScenes(engine());
        // The tutorial covers the screen on the first picture ever; tests that want it say so.
        engine().prefs().setInt("IsUserLearning", 1);
    }

    Engine& engine() { return headless.engine(); }

    void writePicture(const Texture& colour, int category = 0, int model = 0) {
        const std::string base = "List/" + std::to_string(category);
        headless.writeAssetPng(base + "/Color/" + std::to_string(model), colour);
        TextureRef grey = makeTexture(colour.width(), colour.height());
        grey->fill({0.9f, 0.9f, 0.9f, 1});
        headless.writeAssetPng(base + "/Grey/" + std::to_string(model), *grey);
    }

    // An empty sound file: enough for the resource to be found.
    void writeSound(const std::string& path) {
        std::ofstream(headless.assetsDir() + "/" + path + ".wav") << "";
    }

    GameManager& open(const Texture& colour, int category = 0, int model = 0) {
        writePicture(colour, category, model);
        return openWritten(category, model);
    }

    GameManager& openWritten(int category = 0, int model = 0) {
        GlobalValues::currentCategory = category;
        GlobalValues::currentModel = model;
        engine().loadScene("Main");
        headless.frame();
        return gm();
    }

    GameManager& gm() { return *engine().find("Main Camera")->getBehaviour<GameManager>(); }
    CameraHandler& handler() { return *engine().find("Main Camera")->getBehaviour<CameraHandler>(); }

    std::string progressPath(int category = 0, int model = 0) const {
        return headless.dataDir() + "/List/" + std::to_string(category) + "/" + std::to_string(model) + "c.png";
    }
    std::string thumbnailPath(int category = 0, int model = 0) const {
        return headless.dataDir() + "/List/" + std::to_string(category) + "/" + std::to_string(model) + ".png";
    }
    void writeFile(const std::string& path, const Texture& texture) {
        const auto slash = path.rfind('/');
        Files::createDirectory(path.substr(0, slash));
        Files::writeAllBytes(path, texture.encodeToPNG());
    }

    // The centre of cell (x, y), in screen pixels with the origin top left.
    Vec2 cellOnScreen(int x, int y) {
        GameManager& g = gm();
        const Vec3 holder = g.spriteController->position();
        const Vec3 world{holder.x + x + 0.5f - g.offset.x, holder.y + y + 0.5f - g.offset.y, 0};
        return headless.worldToTopLeftScreen(world);
    }
    void tapCell(int x, int y) {
        const Vec2 p = cellOnScreen(x, y);
        headless.press(p.x, p.y);
        headless.release();
    }
    GameObject& paletteButton(int i) { return *gm().colorButtonList->child(i); }
    std::string paletteLabel(int i) { return paletteButton(i).child(0)->text->text; }

    // The text of every number label, in order.
    std::vector<GameObject*> labels() {
        std::vector<GameObject*> found;
        GameObject* canvas = gm().canvas;
        for (int i = 0; i < canvas->childCount(); ++i)
            if (canvas->child(i)->name == "Font") found.push_back(canvas->child(i));
        return found;
    }

    Headless headless;
};

} // namespace tessera
