#include "scenes/gallery_scene.h"

#include "camera/camera_controller.h"
#include "engine/scroll_list.h"
#include "navigation/list_manager.h"
#include "navigation/simple_demo.h"
#include "scenes/capture_screen.h"
#include "scenes/keepsakes_ui.h"
#include "scenes/rating_panel.h"
#include "scenes/ui_kit.h"

namespace tessera {

namespace {

// List units (see kGalleryListScale).
constexpr float kCell = 180;
constexpr float kDeleteButton = 44;

// The two cells of a row sit in a phone-wide column in the middle, so a wide window
// does not pull them apart; the whole width still scrolls the list.
GameObject* cellOf(GameObject& row, int u) {
    constexpr float kColumn = View::kReferenceWidth / kGalleryListScale;
    GameObject* cell = makeImage(row, "cell", RectLayout::fixed({kCell, kCell}), Theme::panel, ImageShape::Rounded, 11);
    cell->localPosition = {(u - 0.5f) * kColumn * 0.5f, 0, 0};
    cell->button.emplace();
    cell->outline = Outline{Theme::track, 1.5f};
    GameObject* picture = makeImage(*cell, "picture", RectLayout::stretch(8, 8, 8, 8), Colour::white());
    picture->image->preserveAspect = true;
    picture->image->raycastTarget = false;
    GameObject* remove = makeIconButton(
        *cell, "openDeletePanel", Icon::trash, [] {}, RectLayout::fixed({kDeleteButton, kDeleteButton}, {1, 1}));
    remove->localPosition = {-kDeleteButton * 0.5f - 4, -kDeleteButton * 0.5f - 4, 0};
    remove->child(0)->text->fontSize = 24;
    remove->setActive(false);
    return cell;
}

// A row of two cells; the list sets its height and place.
const GameObject* rowTemplate(Engine& engine) {
    GameObject* templates = engine.createObject("Templates");
    templates->setActive(false);
    GameObject* row = makeElement(*templates, "row", {{0, 1}, {1, 1}, {0.5f, 1}, {0, SimpleDemo::kRowHeight}});
    cellOf(*row, 0);
    cellOf(*row, 1);
    return row;
}

// The list's element in list units, scaled up to fill the area under the top bar. Its
// size is a share of the canvas (the anchors), so it follows a resize of the window.
GameObject* buildList(Engine& engine, GameObject& ui, ListManager& manager, SimpleDemo& demo) {
    constexpr float kShare = 1.0f / kGalleryListScale;
    const RectLayout area{
        {0.5f - kShare * 0.5f, 1 - kShare}, {0.5f + kShare * 0.5f, 1}, {0.5f, 1}, {0, -Theme::barHeight * kShare}};
    GameObject* scroller = makeElement(ui, "scroller", area);
    scroller->localPosition = {0, -Theme::barHeight, 0};
    scroller->localScale = {kGalleryListScale, kGalleryListScale, 1};
    scroller->scrollView.emplace();
    makeElement(*scroller, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}});
    auto& list = scroller->addBehaviour<ScrollList>();
    demo.scroller = &list;
    demo.cellViewPrefab = rowTemplate(engine);
    manager.scroller = scroller;
    return scroller;
}

void buildTopBar(GameObject& ui, ListManager& manager) {
    GameObject* bar = makeTopBar(ui, "galleryGameObject", "", [&manager] { manager.back(); });
    manager.galleryGameObject = bar;
    manager.gallerytext = &*bar->findChild("title")->text;
    // Inside the bar: the capture view hides both, and "Canvas" keeps its order of children.
    GameObject* cameraControls = makeElement(*bar, "cameraGameObject", RectLayout::stretch());
    GameObject* capture = makeIconButton(
        *cameraControls, "startCapturing", Icon::camera, [&manager] { manager.startCapturing(); },
        RectLayout::fixed({Theme::iconButton, Theme::iconButton}, {1, 0.5f}));
    capture->localPosition = {-100, 0, 0};
    cameraControls->setActive(false);
    manager.cameraGameObject = cameraControls;
}

void buildDeletePanel(GameObject& ui, ListManager& manager) {
    GameObject* panel = makePanel(ui, "deletePanel", {860, 520});
    GameObject* card = panel->child(0);
    GameObject* question = makeText(*card, "question", "Delete this picture?", RectLayout::fixed({760, 200}, {0.5f, 1}),
                                    {Theme::titleSize * 0.8f, Theme::text, Theme::fontBold});
    question->localPosition = {0, -150, 0};
    GameObject* yes = makeButton(
        *card, "deleteTexture", "Delete", [&manager] { manager.deleteTexture(); },
        RectLayout::fixed({340, Theme::buttonHeight}, {0.5f, 0}));
    yes->localPosition = {190, 120, 0};
    GameObject* no = makeButton(
        *card, "closeDeletePanel", "Keep", [&manager] { manager.closeDeletePanel(); },
        RectLayout::fixed({340, Theme::buttonHeight}, {0.5f, 0}), false);
    no->localPosition = {-190, 120, 0};
    manager.deletePanel = panel;
}

} // namespace

void buildGalleryScene(Engine& engine) {
    engine.view().background = Theme::background;
    GameObject* camera = engine.createObject("Main Camera");
    auto& manager = camera->addBehaviour<ListManager>();
    auto& demo = camera->addBehaviour<SimpleDemo>();
    manager.simpleDemo = &demo;
    auto& capture = camera->addBehaviour<CameraController>();
    capture.enabled = false; // the gallery switches it on in camera mode
    manager.cameraController = &capture;

    // The loading panel must stay the fourth child of "Canvas": the cells look it up there.
    GameObject* ui = makeCanvas(engine, "Canvas");
    makeImage(*ui, "background", RectLayout::stretch(), Theme::background)->image->raycastTarget = false;
    buildList(engine, *ui, manager, demo);
    buildTopBar(*ui, manager);
    makeLoadingPanel(*ui, "loadingPanel");
    buildDeletePanel(*ui, manager);
    buildRatingPanel(*ui, manager);
    buildCaptureScreen(*ui, manager, capture);
    buildGalleryKeepsakes(*ui);
}

} // namespace tessera
