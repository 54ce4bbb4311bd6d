// The game in a real window: open a built-in picture, colour a cell with the mouse through
// the window's input path, read the window back and check it shows the picture and the
// palette, not a blank frame. Needs a display; skipped without one.
#include "app/launch.h"
#include "colouring/game_manager.h"
#include "desktop/desktop_app.h"
#include "engine/files.h"
#include "scenes/scenes.h"
#include "state/global_values.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace tessera {
namespace {

class WindowSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        if (!Files::exists(std::string(TESSERA_ASSETS_DIR) + "/List/3/Color/0.png")) GTEST_SKIP() << "no game content built";
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-window-XXXXXX").string();
        data_ = ::mkdtemp(pattern.data());
        GlobalValues::resetForNewRun();
        std::string error;
        app_ = DesktopApp::create({data_, TESSERA_ASSETS_DIR, 540, 960, false}, error);
        ASSERT_TRUE(app_) << error;
    }
    void TearDown() override {
        app_.reset();
        GlobalValues::resetForNewRun();
        if (!data_.empty()) std::filesystem::remove_all(data_);
    }

    // One frame as the window loop runs it, with the window's own input.
    void frame() {
        app_->pollEvents();
        app_->syncScreenSize();
        app_->engine().step(1.0f / 60, app_->input().next());
        app_->draw();
    }

    // Picture 0 of category 3 on "Main", straight away (no tutorial), after a few frames.
    GameManager* openPicture() {
        Engine& engine = app_->engine();
        registerScenes(engine);
        engine.prefs().setInt("IsUserLearning", 1);
        LaunchOptions options;
        options.open = LaunchOptions::Open::Builtin;
        options.category = 3;
        options.model = 0;
        std::string error;
        if (!prepareOpenPicture(options, engine, error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        engine.loadScene("Main");
        for (int i = 0; i < 10; ++i) frame();
        GameObject* camera = engine.find("Main Camera");
        return camera ? camera->getBehaviour<GameManager>() : nullptr;
    }

    // Distinct colours, to the nearest 16 levels, inside a screen rectangle (top-left origin).
    static std::size_t coloursIn(const std::vector<std::uint8_t>& px, int width, int x0, int y0, int x1, int y1) {
        const int height = static_cast<int>(px.size() / 4 / width);
        std::set<int> seen;
        for (int y = std::max(0, y0); y < std::min(height, y1); y += 2)
            for (int x = std::max(0, x0); x < std::min(width, x1); x += 2) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
                seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        return seen.size();
    }

    std::string data_;
    std::unique_ptr<DesktopApp> app_;
};

TEST_F(WindowSmoke, ShowsThePictureAndPaletteAndColoursATappedCell) {
    Engine& engine = app_->engine();
    GameManager* gm = openPicture();
    ASSERT_TRUE(gm && gm->currentList && !gm->currentList->empty());

    // Tap the first cell still to colour, in window pixels, the way a mouse click arrives.
    const int w = static_cast<int>(gm->textureSize.x), h = static_cast<int>(gm->textureSize.y);
    const int index = gm->currentList->front();
    const Vec3 holder = gm->spriteController->position();
    const Vec3 cellCentre{holder.x + index % w - w * 0.5f + 0.5f, holder.y + index / w - h * 0.5f + 0.5f, 0};
    const View& view = engine.view();
    const Vec3 screen = view.worldToScreenPoint(cellCentre);
    const Vec2 tap{screen.x, view.screenHeight() - screen.y};
    const int before = gm->totalColorPixels;
    app_->input().mouseDown(tap);
    app_->input().mouseUp(tap);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(gm->totalColorPixels, before + 1);

    int width = 0, height = 0;
    frame();
    std::vector<std::uint8_t> px = app_->readPixels(width, height);
    app_->present();
    ASSERT_EQ(px.size(), static_cast<std::size_t>(width) * height * 4);

    // The picture: its rectangle on screen holds grey shades, the grid and the new colour.
    const Rect bounds = gm->spriteController->spriteBounds();
    const Vec3 lowLeft = view.worldToScreenPoint({bounds.x, bounds.y, 0});
    const Vec3 upRight = view.worldToScreenPoint({bounds.xMax(), bounds.yMax(), 0});
    EXPECT_GE(coloursIn(px, width, static_cast<int>(lowLeft.x), height - static_cast<int>(upRight.y),
                        static_cast<int>(upRight.x), height - static_cast<int>(lowLeft.y)),
              4u);
    // The tapped cell shows its colour.
    const std::uint8_t* cell = &px[(static_cast<std::size_t>(tap.y) * width + static_cast<int>(tap.x)) * 4];
    const Colour want = gm->originalTexture2D->getPixel(index % w, index / w);
    EXPECT_NEAR(cell[0], want.r * 255, 40);
    EXPECT_NEAR(cell[1], want.g * 255, 40);
    EXPECT_NEAR(cell[2], want.b * 255, 40);

    // The palette: round buttons in several colours with their numbers.
    const Rect palette = gm->colorButtonList->worldRect();
    const float s = view.uiScale();
    EXPECT_GE(coloursIn(px, width, static_cast<int>(palette.x * s), height - static_cast<int>(palette.yMax() * s),
                        static_cast<int>(palette.xMax() * s), height - static_cast<int>(palette.y * s)),
              4u);
}

// The picture's layers composed into one texture, with the numbers of coloured cells left
// out and the cells coloured since drawn over the labels, look on screen the way the
// layers drawn one over another did.
TEST_F(WindowSmoke, ComposedPictureLooksLikeItsLayers) {
    Engine& engine = app_->engine();
    GameManager* gm = openPicture();
    ASSERT_TRUE(gm && gm->currentList && gm->currentList->size() > 12);
    engine.view().orthographicSize = 960.0f / (2 * 16); // 16 pixels a cell: numbers shown
    const int w = gm->originalTexture2D->width();
    auto paint = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            const int cell = (*gm->currentList)[k];
            gm->colorTexture2D->setPixel(cell % w, cell / w, roundColorToTenth(gm->originalTexture2D->getPixel(cell % w, cell / w)));
        }
        gm->colorTexture2D->apply();
    };
    paint(0, 6);
    frame(); // the labels leave these out
    paint(6, 12);
    frame(); // these are drawn over the labels
    int width = 0, height = 0;
    const std::vector<std::uint8_t> composed = app_->readPixels(width, height);

    // The same frame with each layer its own quad where the composed one stood.
    DrawList layered;
    buildDrawList(engine, app_->renderer().metrics(), layered);
    const TextureRef composite = layered.composite.texture;
    ASSERT_TRUE(composite);
    std::vector<DrawCommand> commands;
    TexturedQuad colourLayer;
    bool inPicture = false;
    auto layerQuad = [](const TexturedQuad& composed, GameObject* layer) {
        TexturedQuad own = composed;
        own.texture = layer->spriteRenderer->sprite->texture;
        own.blend = true;
        return own;
    };
    for (DrawCommand& c : layered.commands) {
        auto* q = std::get_if<TexturedQuad>(&c);
        if (q && q->texture == composite && q->source.w > 1) { // the whole picture
            commands.emplace_back(layerQuad(*q, gm->spriteController));
            commands.emplace_back(layerQuad(*q, gm->spriteController->child(1)));
            colourLayer = layerQuad(*q, gm->spriteController->child(0));
            inPicture = true;
            continue;
        }
        if (q && q->texture == composite) continue; // a cell coloured since: the colour layer shows it
        if (inPicture && !std::holds_alternative<GlyphRun>(c)) {
            commands.emplace_back(colourLayer); // above the labels
            inPicture = false;
        }
        commands.push_back(c);
    }
    layered.commands = std::move(commands);
    app_->draw(layered);
    const std::vector<std::uint8_t> reference = app_->readPixels(width, height);
    app_->present();
    ASSERT_EQ(composed.size(), reference.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < composed.size(); ++i) differing += std::abs(composed[i] - reference[i]) > 3;
    EXPECT_LT(differing, 50u); // a coloured cell still numbered would be hundreds
}

// Thousands of label glyphs go through a cached layer: still frames reuse it, and any
// moved glyph draws it afresh, so the window never shows stale numbers.
TEST_F(WindowSmoke, CachedLabelLayerFollowsEveryChange) {
    DrawList list{540, 960, Colour::white(), {}};
    GlyphRun run{"DejaVuSans", 12, Colour::black(), {}};
    for (int i = 0; i < 2000; ++i) run.glyphs.push_back({'8', 10.0f + (i % 50) * 10, 100.0f + (i / 50) * 16});
    list.add(run);
    auto darkAt = [&](int x0, int y0) {
        int w = 0, h = 0, dark = 0;
        std::vector<std::uint8_t> px = app_->readPixels(w, h);
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + 10; ++x) dark += px[(static_cast<std::size_t>(y) * w + x) * 4] < 128;
        return dark;
    };
    const auto& layer = app_->renderer().glyphLayer();
    for (int i = 0; i < 3; ++i) app_->draw(list);
    if (layer.redraws() == 0) GTEST_SKIP() << "this renderer draws glyphs directly";
    EXPECT_EQ(layer.redraws(), 1u);
    EXPECT_GT(darkAt(10, 88), 0);

    std::get<GlyphRun>(list.commands[0]).glyphs[0].y = 900; // the first "8" moves down
    app_->draw(list);
    EXPECT_EQ(layer.redraws(), 2u);
    EXPECT_EQ(darkAt(10, 88), 0);
    EXPECT_GT(darkAt(10, 888), 0);
}

// While number labels move (a pan, a pinch) the layer moves with them instead of being
// drawn again, labels new in view are drawn over it, and once the movement stops the
// labels are drawn afresh. A moved layer shows what a fresh drawing would.
TEST_F(WindowSmoke, LabelLayerFollowsAPanAndIsDrawnAfreshWhenItStops) {
    // 2000 glyphs of one label whose anchor is `at`, `scale` pixels a unit.
    auto labelList = [](Vec2 at, float scale, bool keyed) {
        DrawList list{540, 960, Colour::white(), {}};
        GlyphRun run{"DejaVuSans", 12 * scale / 10, Colour::black(), {}};
        if (keyed) run.label = {1, 1, at, scale};
        for (int i = 0; i < 2000; ++i)
            run.glyphs.push_back({'8', at.x + (i % 50) * scale, at.y + (i / 50) * 1.6f * scale});
        list.add(run);
        return list;
    };
    auto pixels = [&] {
        int w = 0, h = 0;
        return app_->readPixels(w, h);
    };
    const auto& layer = app_->renderer().glyphLayer();
    app_->draw(labelList({10, 100}, 10, true));
    if (layer.redraws() == 0) GTEST_SKIP() << "this renderer draws glyphs directly";

    for (int f = 1; f <= 3; ++f) app_->draw(labelList({10.0f + 4 * f, 100.0f + 6 * f}, 10, true));
    EXPECT_EQ(layer.redraws(), 1u);
    EXPECT_EQ(layer.moves(), 3u);
    const std::vector<std::uint8_t> moved = pixels();
    app_->draw(labelList({22, 118}, 10, false)); // the same glyphs, drawn afresh
    const std::vector<std::uint8_t> fresh = pixels();
    ASSERT_EQ(moved.size(), fresh.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < moved.size(); ++i) differing += std::abs(moved[i] - fresh[i]) > 8;
    EXPECT_LT(differing, moved.size() / 1000);

    // Still again: drawn afresh once, then the layer stands.
    const std::uint64_t redraws = layer.redraws();
    app_->draw(labelList({22, 118}, 10, true));
    app_->draw(labelList({22, 118}, 10, true));
    app_->draw(labelList({22, 118}, 10, true));
    EXPECT_EQ(layer.redraws(), redraws + 1);

    // A pinch scales it; a label that comes into view meanwhile is drawn over it.
    DrawList pinched = labelList({20, 116}, 10.5f, true);
    GlyphRun newcomer{"DejaVuSans", 12, Colour::black(), {{'8', 20, 900}, {'8', 40, 900}}};
    newcomer.label = {2, 1, {20, 900}, 10.5f};
    pinched.add(newcomer);
    app_->draw(pinched);
    EXPECT_EQ(layer.redraws(), redraws + 1);
    EXPECT_EQ(layer.moves(), 4u);
    const std::vector<std::uint8_t> px = pixels();
    int dark = 0;
    for (int y = 888; y < 902; ++y)
        for (int x = 20; x < 50; ++x) dark += px[(static_cast<std::size_t>(y) * 540 + x) * 4] < 128;
    EXPECT_GT(dark, 10);
}

// The layer covers only the part of the screen the opaque bars drawn over the labels
// leave open, and the frame shows what drawing every glyph directly would.
TEST_F(WindowSmoke, LabelLayerCoversOnlyWhatTheBarsLeaveOpen) {
    auto glyphList = [](bool direct) {
        DrawList list{540, 960, Colour::white(), {}};
        GlyphRun run{"DejaVuSans", 12, Colour::black(), {}};
        for (int i = 0; i < 54 * 61; ++i) {
            run.glyphs.push_back({'8', (i % 54) * 10.0f, 10.0f + (i / 54) * 16.0f});
            // Short runs apart from one another are too few glyphs for the layer.
            if (direct && run.glyphs.size() == 500) {
                list.add(run);
                list.add(ShapeQuad{});
                run.glyphs.clear();
            }
        }
        list.add(run);
        const Colour bar{0.2f, 0.4f, 0.9f, 1};
        list.add(ShapeQuad{ImageShape::Rectangle, {0, 0, 540, 101.5f}, bar});
        list.add(ShapeQuad{ImageShape::Rectangle, {0, 98, 540, 20}, bar});   // on the bar: it counts too
        list.add(ShapeQuad{ImageShape::Rectangle, {0, 800, 540, 160}, bar});
        list.add(ShapeQuad{ImageShape::Rectangle, {0, 700, 300, 20}, bar});   // not across: it does not
        return list;
    };
    auto pixels = [&] {
        int w = 0, h = 0;
        return app_->readPixels(w, h);
    };
    const auto& layer = app_->renderer().glyphLayer();
    app_->draw(glyphList(false));
    if (layer.redraws() == 0) GTEST_SKIP() << "this renderer draws glyphs directly";
    const SDL_Rect area = layer.covers();
    EXPECT_EQ(area.x, 0);
    EXPECT_EQ(area.y, 118);
    EXPECT_EQ(area.w, 540);
    EXPECT_EQ(area.h, 800 - 118);
    const std::vector<std::uint8_t> layered = pixels();
    app_->draw(glyphList(true));
    const std::vector<std::uint8_t> direct = pixels();
    ASSERT_EQ(layered.size(), direct.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < layered.size(); ++i) differing += std::abs(layered[i] - direct[i]) > 3;
    EXPECT_LT(differing, 20u);
}

// The grid over the numbers goes through the label layer with them: once over every cell,
// over a cell coloured since the labels were laid out too, standing still or panned.
TEST_F(WindowSmoke, GridThroughTheLabelLayerShowsOnceOverEveryCell) {
    constexpr int kCols = 30, kRows = 50;
    constexpr float kCell = 16;
    TextureRef picture = makeTexture(kCols, kRows);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) picture->setPixel(x, y, Colour{0.5f + 0.02f * (x % 20), 0.9f - 0.01f * y, 0.7f, 1});
    picture->apply();
    TextureRef painted = makeTexture(1, 1);
    painted->setPixel(0, 0, Colour{0.9f, 0.1f, 0.1f, 1});
    painted->apply();
    TextureRef cell = makeTexture(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) cell->setPixel(x, y, x == 0 || y == 0 ? Colour{0, 0, 0, 0.16f} : Colour::clear());
    cell->apply();

    // The picture at `at`, its numbers (split into runs too short for the layer when
    // `direct`), one painted cell, the grid and two bars.
    auto pictureList = [&](Vec2 at, bool direct) {
        DrawList list{540, 960, Colour::white(), {}};
        const PixelRect dest{at.x, at.y, kCols * kCell, kRows * kCell};
        list.add(TexturedQuad{picture, picture->revision(), {0, 0, kCols, kRows}, dest, Colour::white(), true, {1, 1}, {}, false});
        GlyphRun run{"DejaVuSans", 9, Colour::black(), {}};
        run.label = {7, 1, at, kCell};
        for (int k = 0; k < kCols * kRows; ++k) {
            const float x = at.x + (k % kCols) * kCell + 3, y = at.y + (k / kCols) * kCell + 12;
            run.glyphs.push_back({'8', x, y});
            run.glyphs.push_back({'3', x + 5, y});
            if (direct && run.glyphs.size() >= 1000) {
                list.add(run);
                list.add(ShapeQuad{});
                run.glyphs.clear();
            }
        }
        list.add(run);
        list.add(TexturedQuad{painted, painted->revision(), {0, 0, 1, 1}, {at.x + 3 * kCell, at.y + 9 * kCell, kCell, kCell},
                              Colour::white(), true, {1, 1}, {}, false});
        list.add(TexturedQuad{cell, cell->revision(), {0, 0, 8, 8}, dest, Colour::white(), true, {kCols, kRows}, {}});
        list.add(ShapeQuad{ImageShape::Rectangle, {0, 0, 540, 60}, Colour{0.9f, 0.9f, 0.95f, 1}});
        list.add(ShapeQuad{ImageShape::Rectangle, {0, 880, 540, 80}, Colour{0.9f, 0.9f, 0.95f, 1}});
        return list;
    };
    auto pixels = [&] {
        int w = 0, h = 0;
        return app_->readPixels(w, h);
    };
    auto differing = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += std::abs(a[i] - b[i]) > 3;
        return n + (a.size() != b.size()) * 1000000;
    };
    const auto& layer = app_->renderer().glyphLayer();
    app_->draw(pictureList({-20, 30}, false));
    if (layer.redraws() == 0) GTEST_SKIP() << "this renderer draws glyphs directly";
    const std::vector<std::uint8_t> still = pixels();
    app_->draw(pictureList({-20, 30}, true));
    EXPECT_LT(differing(still, pixels()), 50u); // a grid missing or doubled: thousands

    // Panned: the layer moves, the strip that comes into view gets its grid directly.
    const std::uint64_t moves = layer.moves();
    app_->draw(pictureList({-17, 35}, false));
    EXPECT_EQ(layer.moves(), moves + 1);
    const std::vector<std::uint8_t> panned = pixels();
    app_->draw(pictureList({-17, 35}, true));
    EXPECT_LT(differing(panned, pixels()), 50u);
}

} // namespace
} // namespace tessera
