/*
 * Builds the controls that export a picture, for two screens, around a Keepsakes behaviour added
 * to the canvas. On the colouring screen the behaviour gets its picture through a callback that
 * takes a snapshot when called. In the gallery the panel's buttons call a KeepsakeMenu, which is
 * given a pointer to the Keepsakes beside it. Both screens get the same progress card, built
 * hidden and handed over by pointer.
 */
#include "scenes/keepsakes_ui.h"

#include "scenes/ui_kit.h"
#include "state/global_values.h"

namespace tessera {

namespace {

constexpr float kIconStep = 140;

// Makes a second Texture object instead of sharing the live one, which the screen may go on
// changing while an export runs. A null reference stays null.
TextureRef copyOf(const TextureRef& texture) { return texture ? std::make_shared<Texture>(*texture) : nullptr; }

} // namespace

std::optional<PictureRecord> pictureOnScreen(Engine& engine, const GameManager& gm) {
    // Until all three textures and the pixel count are set there is no picture, and the caller
    // gets an empty optional rather than a half-filled record.
    if (!gm.greyTexture2D || !gm.originalTexture2D || !gm.colorTexture2D || gm.totalPixels == 0) return std::nullopt;
    const bool camera = GlobalValues::isCameraSelected;
    const auto& track = GlobalValues::cameraListTrack;
    const int model = GlobalValues::currentModel;
    // A camera picture's id is looked up in the track list by the current model: with a track of
    // {7, 4, 9} and model 2 the id is 9. A model outside the list, such as -1 or 3, serves as the
    // id itself, as it does for pictures that are not from the camera.
    const int id = !camera ? model : model >= 0 && model < static_cast<int>(track.size()) ? track[model] : model;
    return PictureRecord{copyOf(gm.greyTexture2D), copyOf(gm.originalTexture2D), copyOf(gm.colorTexture2D),
                         gm.colouringOrder.cells,
                         pictureTitle(engine.resources().assetsDir(), camera, GlobalValues::currentCategory, id)};
}

void buildKeepsakeProgress(GameObject& ui, Keepsakes& keepsakes) {
    GameObject* card = makeImage(ui, "keepsakeProgress", RectLayout::fixed({760, 150}, {0.5f, 0.5f}), Theme::bar,
                                 ImageShape::Rounded, 40);
    card->image->raycastTarget = false;
    GameObject* label = makeText(*card, "text", "Making it...", RectLayout::fixed({680, 60}, {0.5f, 1}),
                                 {Theme::smallSize, Theme::text, Theme::fontBold});
    label->localPosition = {0, -45, 0};
    GameObject* bar = makeProgressBar(*card, "bar", RectLayout::fixed({640, 18}, {0.5f, 0}));
    bar->localPosition = {0, 40, 0};
    card->setActive(false);
    keepsakes.progressPanel = card;
    // The bar's first child is its fill. The pointer leads into that child's image, so the card
    // must live as long as the behaviour uses it.
    keepsakes.progressFill = &*bar->child(0)->image;
}

void buildGalleryKeepsakes(GameObject& ui) {
    auto& keepsakes = ui.addBehaviour<Keepsakes>();
    auto& menu = ui.addBehaviour<KeepsakeMenu>();
    menu.keepsakes = &keepsakes;
    GameObject* panel = makePanel(ui, "keepsakePanel", {860, 640});
    GameObject* card = panel->child(0);
    // Stacked, so the card closes up round the timelapse button when a picture has none.
    card->layoutGroup = LayoutGroup{false, 36, 60, true};
    GameObject* title = makeText(*card, "title", "", RectLayout::fixed({760, 80}, {0.5f, 1}),
                                 {Theme::titleSize * 0.8f, Theme::text, Theme::fontBold});
    menu.title = &*title->text;
    // One layout serves all three buttons: the card's layout group stacks them, so none is given a
    // position of its own.
    const RectLayout wide = RectLayout::fixed({680, Theme::buttonHeight}, {0.5f, 1});
    makeButton(*card, "printSheet", "Print a colouring sheet", [&menu] { menu.printSheet(); }, wide);
    menu.timelapseButton =
        makeButton(*card, "exportTimelapse", "Save the timelapse", [&menu] { menu.exportTimelapse(); }, wide);
    makeButton(*card, "closeKeepsakePanel", "Close", [&menu] { menu.closeKeepsakePanel(); }, wide, false);
    menu.panel = panel;
    buildKeepsakeProgress(ui, keepsakes);
}

Keepsakes& buildColouringKeepsakes(Engine& engine, GameObject& ui, GameManager& gm) {
    auto& keepsakes = ui.addBehaviour<Keepsakes>();
    // Both callbacks read gm when they are called, not here, where the screen is still being laid
    // out. They hold references, so gm and the engine must outlive the behaviour.
    keepsakes.picture = [&engine, &gm] { return pictureOnScreen(engine, gm); };
    keepsakes.finished = [&gm] { return gm.isTextureComplete; };
    // The icon row has to be built before this call. Without it both buttons are skipped and
    // timelapseButton stays unset, though the progress card is still made.
    if (gm.bottomIcons) {
        GameObject* timelapse = makeIconButton(*gm.bottomIcons, "exportTimelapse", Icon::film,
                                               [&keepsakes] { keepsakes.exportTimelapse(); },
                                               RectLayout::fixed({Theme::iconButton, Theme::iconButton}, {0.5f, 0.5f}));
        // Carries on the row's 140-unit spacing: the save icon stands at 70, so these two land at
        // 210 and 350.
        timelapse->localPosition = {kIconStep * 1.5f, 0, 0};
        GameObject* sheet = makeIconButton(*gm.bottomIcons, "printSheet", Icon::print, [&keepsakes] { keepsakes.printSheet(); },
                                           RectLayout::fixed({Theme::iconButton, Theme::iconButton}, {0.5f, 0.5f}));
        sheet->localPosition = {kIconStep * 2.5f, 0, 0};
        keepsakes.timelapseButton = timelapse;
    }
    buildKeepsakeProgress(ui, keepsakes);
    return keepsakes;
}

} // namespace tessera
