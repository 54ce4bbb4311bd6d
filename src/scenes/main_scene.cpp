/*
 * Assembles the colouring screen once: the controllers on the camera object, the picture's layers
 * in the world, then the canvas with its bars, tools and panels. GameManager is the hub: each
 * builder stores pointers to what it made in its fields, and the buttons call back into it through
 * captured references. Later builders read fields that earlier ones filled, so the order of calls
 * in buildMainScene matters. Rules that depend on state, such as those of the tip, are lambdas
 * that read the manager when asked.
 */
#include "scenes/main_scene.h"

#include "colouring/camera_handler.h"
#include "colouring/colour_blind_aid.h"
#include "colouring/game_manager.h"
#include "colouring/palette_rings.h"
#include "colouring/selection_outline.h"
#include "presentation/confetti.h"
#include "presentation/tip.h"
#include "presentation/toast.h"
#include "scenes/keepsakes_ui.h"
#include "scenes/main_scene_templates.h"
#include "scenes/minimap_layout.h"
#include "scenes/settings.h"
#include "scenes/invite_layout.h"
#include "scenes/ui_kit.h"
#include "sharing/sharing.h"

namespace tessera {

namespace {

constexpr float kPaletteBarHeight = 300;
constexpr float kTopBarHeight = 240;
constexpr float kIconRow = -100;   // the icons' centre below the top edge
constexpr float kIconStep = 140;
constexpr float kBarEdge = 3;      // the hairline between a bar and the picture

// Sorting orders of the picture's layers, bottom to top; the labels sit at 2.
constexpr int kGreyOrder = 0;
constexpr int kHighlightOrder = 1;
// Above the labels at 2, so an opaque coloured cell hides its number, while the highlight at 1
// stays beneath the number.
constexpr int kColourOrder = 3;
constexpr int kGridOrder = 4;

// One cell of the grid: a faint line along its left and bottom edges.
SpriteRef makeGridSprite() {
    // The line is one texel of eight, so an eighth of the cell. Drawing it on two sides is enough:
    // the right and top sides are closed by the neighbouring cells' lines, and no line is doubled.
    constexpr int kTexels = 8;
    TextureRef cell = makeTexture(kTexels, kTexels);
    // Point filtering keeps the line sharp when the view is zoomed in; smoothing would smear it
    // into the clear texels.
    cell->filterMode = FilterMode::Point;
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x)
            cell->setPixel(x, y, x == 0 || y == 0 ? Colour{0, 0, 0, 0.16f} : Colour::clear());
    cell->apply();
    return makeSprite(cell, {0.5f, 0.5f}, kTexels);
}

GameObject* addLayer(GameObject& parent, const std::string& name, int sortingOrder) {
    GameObject* layer = parent.addChild(name);
    // The renderer starts without a sprite; whoever owns the layer supplies it.
    layer->spriteRenderer.emplace().sortingOrder = sortingOrder;
    return layer;
}

GameObject* addCellLayer(GameObject& parent, const std::string& name, int sortingOrder) {
    GameObject* layer = addLayer(parent, name, sortingOrder);
    layer->spriteRenderer->cellLayer = true;
    return layer;
}

// The picture at the world origin: grey layer, then colour, highlight, labels and grid.
void buildPicture(Engine& engine, GameManager& gm) {
    // The root object is itself the grey layer. The others are its children, so moving or scaling
    // it carries the whole picture along.
    GameObject* picture = engine.createObject("spriteController");
    picture->spriteRenderer.emplace().sortingOrder = kGreyOrder;
    picture->spriteRenderer->cellLayer = true;
    // Neither this layer nor the highlight is stored in gm, so they can be reached only through
    // the picture's children; renaming them can break such a lookup.
    addCellLayer(*picture, "colorLayer", kColourOrder);
    addCellLayer(*picture, "highlightLayer", kHighlightOrder);
    gm.canvas = picture->addChild("canvas");
    GameObject* grid = addLayer(*picture, "grid", kGridOrder);
    grid->spriteRenderer->sprite = makeGridSprite();
    gm.spriteController = picture;
    gm.grid = grid;
}

// A hairline along a bar's edge that faces the picture: white cells run up to white bars.
void addBarEdge(GameObject& bar, float anchorY) {
    // Anchor and pivot share the same height, so the line lies inside the bar: 0 puts it along the
    // bottom edge, 1 along the top. It stretches to the bar's full width.
    GameObject* edge = makeImage(bar, "edge", {{0, anchorY}, {1, anchorY}, {0.5f, anchorY}, {0, kBarEdge}}, Theme::track);
    edge->image->raycastTarget = false;
}

GameObject* iconAt(GameObject& parent, const std::string& name, char32_t icon, Action action, Vec2 anchor, float x,
                   float y) {
    GameObject* button = makeIconButton(parent, name, icon, std::move(action),
                                        RectLayout::fixed({Theme::iconButton, Theme::iconButton}, anchor));
    // The position is an offset of the button's centre from the anchor, so icons anchored on the
    // right take a negative x, and those hung from the top a negative y.
    button->localPosition = {x, y, 0};
    return button;
}

// A tool's counter: hidden on this screen, its label two levels below the tool button.
GameObject* addCounter(GameObject& tool, const std::string& name) {
    GameObject* badge = makeImage(tool, name + "Badge", RectLayout::fixed({70, 50}, {1, 1}), Theme::accent,
                                  ImageShape::Rounded, 25);
    // The badge is switched off, not the label inside it. Activating the label alone would
    // therefore not make the counter visible.
    badge->setActive(false);
    return makeText(*badge, name, "", RectLayout::stretch(), {Theme::smallSize, Theme::textOnAccent, Theme::fontBold});
}

void buildTopBar(GameObject& ui, GameManager& gm) {
    GameObject* top = makeElement(ui, "topIcons", {{0, 1}, {1, 1}, {0.5f, 1}, {0, kTopBarHeight}});
    GameObject* bar = makeImage(*top, "topBar", RectLayout::stretch(), Theme::bar);
    addBarEdge(*bar, 0);
    // With the anchors at both sides the width is relative to the bar: minus two margins leaves
    // one margin free at each end. The pivot is at the bottom, so the strip covers heights 24 to
    // 42.
    GameObject* whole = makeProgressBar(*bar, "completeProgress", {{0, 0}, {1, 0}, {0.5f, 0}, {-2 * Theme::margin, 18}});
    whole->localPosition = {0, 24, 0};
    // The first child is the fill, the part whose amount changes; the track round it needs no
    // handle.
    gm.completeProgress = &*whole->child(0)->image;

    // The left group stands at 100, 240 and 380 from the left edge, the right group at 100, 240,
    // 380 and 520 from the right. On a canvas 1080 wide that leaves 180 between the centres of
    // share and hint, so another icon at this spacing would not fit.
    iconAt(*top, "back", Icon::arrowLeft, [&gm] { gm.back(); }, {0, 1}, 100, kIconRow);
    iconAt(*top, "home", Icon::home, [&gm] { gm.home(); }, {0, 1}, 100 + kIconStep, kIconRow);
    iconAt(*top, "share", Icon::share, [&gm] { gm.share(); }, {0, 1}, 100 + 2 * kIconStep, kIconRow);
    GameObject* hint = iconAt(*top, "hint", Icon::lightbulb, [&gm] { gm.hint(1.0f); }, {1, 1}, -100 - 3 * kIconStep, kIconRow);
    GameObject* bucket = iconAt(*top, "paintbucket", Icon::tint, [&gm] { gm.paintbucket(); }, {1, 1}, -100 - 2 * kIconStep, kIconRow);
    iconAt(*top, "resetButtonClick", Icon::repeat, [&gm] { gm.resetButtonClick(0.5f); }, {1, 1}, -100 - kIconStep, kIconRow);
    GameObject* preview = iconAt(*top, "done", Icon::eye, [&gm] { gm.done(true); }, {1, 1}, -100, kIconRow);

    gm.hintTextObject = addCounter(*hint, "hintText");
    gm.hintText = &*gm.hintTextObject->text;
    gm.paintbucketTextObject = addCounter(*bucket, "paintbucketText");
    gm.paintbucketText = &*gm.paintbucketTextObject->text;
    // A stray tap right after resuming should not jump into the preview.
    gm.endTurnButton = &*preview->button;
    gm.topIcons = top;
}

// The tip goes with the first cell the player colours on this visit, or after a while, and
// a zoomed-in picture runs under where it stands.
void addTipRules(Tip& tip, GameManager& gm, const CameraHandler& handler) {
    // The panels tested below are built after the tip. Reading them through gm at call time, with
    // null checks, keeps that order harmless.
    tip.progress = [&gm] { return gm.totalColorPixels; };
    tip.covered = [&gm] {
        if (gm.resumePanel && gm.resumePanel->activeSelf()) return true;
        // The background is built empty, so the tutorial is looked up by name on each call instead
        // of being remembered here. A renamed panel would no longer count as covering the tip.
        const GameObject* tutorial = gm.background ? gm.background->findChild("videoPlayer") : nullptr;
        return tutorial && tutorial->activeSelf();
    };
    tip.outOfTheWay = [&gm, &handler] {
        // A smaller orthographic size means a closer view. While the handler is still disabled its
        // default size is not consulted, and the tip is not told to move.
        return handler.enabled && gm.engine().view().orthographicSize < handler.default_OrthSize;
    };
}

void buildSideItems(GameObject& ui, GameManager& gm, const CameraHandler& handler) {
    // As large as one icon button, which the reset button fills. The invite button and its
    // countdown hang from this element too, outside its rectangle, so hiding it hides them all.
    GameObject* middle = makeElement(ui, "middleIcons", RectLayout::fixed({Theme::iconButton, Theme::iconButton}, {1, 1}));
    // The top bar is 240 high, so this row's centre is 330 below the top edge. The brush, undo and
    // redo share that height.
    middle->localPosition = {-100, -kTopBarHeight - 90, 0};
    makeIconButton(*middle, "reset", Icon::expand, [&gm] { gm.reset(); }, RectLayout::stretch());
    gm.middleIcons = middle;

    GameObject* brush = makeImage(ui, "brush", RectLayout::fixed({Theme::iconButton, Theme::iconButton}, {0, 1}),
                                  Theme::accent, ImageShape::Circle);
    brush->localPosition = {100, -kTopBarHeight - 90, 0};
    brush->image->raycastTarget = false;
    makeText(*brush, "icon", glyph(Icon::paintBrush), RectLayout::stretch(),
             {Theme::iconSize, Theme::textOnAccent, Theme::iconFont});
    brush->setActive(false);
    gm.brush = brush;

    // Under the top bar's middle, each shown only while it has a stroke to work on.
    gm.undoButton = iconAt(ui, "undo", Icon::undo, [&gm] { gm.undo(); }, {0.5f, 1}, -75, -kTopBarHeight - 90);
    gm.redoButton = iconAt(ui, "redo", Icon::redo, [&gm] { gm.redo(); }, {0.5f, 1}, 75, -kTopBarHeight - 90);
    gm.undoButton->setActive(false);
    gm.redoButton->setActive(false);

    GameObject* tip = makeImage(ui, "rewardObject", RectLayout::fixed({880, 70}, {0.5f, 0}), Theme::bar,
                                ImageShape::Rounded, 35);
    // The palette bar ends at 300 and the tip is 70 high with its centre at 345, so it starts at
    // 310 and leaves a gap of 10.
    tip->localPosition = {0, kPaletteBarHeight + 45, 0};
    // Taps pass through the tip to the cells beneath it.
    tip->image->raycastTarget = false;
    makeText(*tip, "text", "Tap a cell to colour it, or hold and drag", RectLayout::stretch(),
             {Theme::smallSize, Theme::textMuted});
    gm.rewardObject = tip;
    addTipRules(tip->addBehaviour<Tip>(), gm, handler);

    GameObject* alert = makeText(ui, "alertMessage", "", RectLayout::fixed({960, 120}, {0.5f, 0.5f}),
                                 {Theme::bodySize, Theme::text, Theme::fontBold});
    alert->localPosition = {0, 300, 0};
    alert->setActive(false);
    // Two handles to one label: the text for changing the words, the object for showing and hiding
    // it.
    gm.alertMessage = &*alert->text;
    gm.alertMessageObject = alert;
}

void buildPalette(GameObject& ui, GameManager& gm) {
    const RectLayout barLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, kPaletteBarHeight}};
    GameObject* bar = makeImage(ui, "ScrollerBar", barLayout, Theme::bar);
    addBarEdge(*bar, 1);
    GameObject* palette = makeElement(*bar, "palette", RectLayout::stretch(20, 20, 40, 30));
    ScrollView& scroll = palette->scrollView.emplace();
    scroll.horizontal = true;
    scroll.vertical = false;
    // Full height but zero width as built: the list grows to the right from its left edge as the
    // layout group makes room for the colour buttons.
    GameObject* list = makeElement(*palette, "colorButtonList", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}});
    list->layoutGroup = LayoutGroup{true, 26, 30, true};

    GameObject* progress = makeProgressBar(*palette, "progressBar", RectLayout::fixed({110, 14}, {0.5f, 0}));
    // Centred 16 below the scroll area and 14 high, it reaches 23 down, which fits in the space
    // left between the scroll area and the bar's bottom edge.
    progress->localPosition = {0, -16, 0};
    progress->setActive(false);

    // An empty element with the same layout as the bar, so it marks the place where the bar was
    // built even if the bar itself is moved.
    GameObject* marker = makeElement(ui, "OffAdPosition", barLayout);
    gm.ScrollerBar = bar;
    gm.OffAdPosition = marker;
    gm.colorButtonList = list;
    gm.progressBar = progress;
}

// Shown only in the preview and the finished view.
void buildBottomIcons(GameObject& ui, GameManager& gm) {
    GameObject* bottom = makeElement(ui, "bottomIcons", RectLayout::fixed({1080, 200}, {0.5f, 0}, {0.5f, 0}));
    bottom->localPosition = {0, 60, 0};
    // Scaled to nothing but still active, so setActive(true) will not bring the row into view; its
    // scale has to be restored.
    bottom->localScale = {0, 0, 0};
    // One row: back, home, share, save, then the keepsakes (keepsakes_ui) at the right.
    iconAt(*bottom, "back", Icon::arrowLeft, [&gm] { gm.back(); }, {0.5f, 0.5f}, -kIconStep * 2.5f, 0);
    // Centres run -350, -210, -70 and 70 across the row. The two keepsake icons continue at 210
    // and 350, which makes the six symmetrical about the middle.
    iconAt(*bottom, "home", Icon::home, [&gm] { gm.home(); }, {0.5f, 0.5f}, -kIconStep * 1.5f, 0);
    iconAt(*bottom, "share", Icon::share, [&gm] { gm.share(); }, {0.5f, 0.5f}, -kIconStep * 0.5f, 0);
    iconAt(*bottom, "savetoGallery", Icon::download, [&gm] { gm.savetoGallery(); }, {0.5f, 0.5f}, kIconStep * 0.5f, 0);
    gm.bottomIcons = bottom;
}

void buildOverlays(GameObject& ui, GameManager& gm) {
    // Left empty here; it is the parent under which the tip's rule looks for the tutorial panel.
    gm.background = makeElement(ui, "background", RectLayout::stretch());

    GameObject* confetti = makeElement(ui, "confeti", RectLayout::stretch());
    confetti->addBehaviour<Confetti>();
    confetti->setActive(false);
    gm.confeti = confetti;

    makeToast(ui, kPaletteBarHeight + 160);

    // The answers say what they do, over the picture that starting over would throw away.
    GameObject* resume = makePanel(ui, "resumePanel", {860, 1060});
    GameObject* card = resume->child(0);
    GameObject* question = makeText(*card, "question", "Do you want to continue?", RectLayout::fixed({760, 120}, {0.5f, 1}),
                                    {Theme::titleSize * 0.8f, Theme::text, Theme::fontBold});
    question->localPosition = {0, -100, 0};
    GameObject* thumbnail = makeImage(*card, "thumbnail", RectLayout::fixed({560, 560}), Colour::white());
    // On the 1060-high card the picture spans -240 to 320 about the middle. The question above it
    // starts at 370 and the buttons below are centred at -420, so changing any of these sizes
    // means moving the others.
    thumbnail->localPosition = {0, 40, 0};
    // A picture that is not square keeps its shape within the 560 square instead of being
    // stretched.
    thumbnail->image->preserveAspect = true;
    thumbnail->image->raycastTarget = false;
    gm.resumeThumbnail = &*thumbnail->image;
    GameObject* yes = makeButton(*card, "yes", "Continue", [&gm] { gm.yes(); }, RectLayout::fixed({360, Theme::buttonHeight}, {0.5f, 0}));
    // Each answer is 360 wide and centred 200 from the middle, which leaves 40 between the two and
    // 50 to the card's sides.
    yes->localPosition = {200, 110, 0};
    GameObject* no = makeButton(*card, "no", "Start over", [&gm] { gm.no(); }, RectLayout::fixed({360, Theme::buttonHeight}, {0.5f, 0}), false);
    no->localPosition = {-200, 110, 0};
    gm.resumePanel = resume;
}

} // namespace

void buildMainScene(Engine& engine) {
    View& view = engine.view();
    view.orthographicSize = kMainViewSize;
    view.background = Theme::background;

    GameObject* camera = engine.createObject("Main Camera");
    // Added before everything else, since the other controllers and the button actions keep its
    // address. It must stay in place for as long as they exist.
    auto& gm = camera->addBehaviour<GameManager>();
    camera->addBehaviour<Sharing>();
    camera->addBehaviour<PaletteRings>().gameManager = &gm; // also while the palette is hidden
    camera->addBehaviour<ColourBlindAid>().gameManager = &gm;
    camera->addBehaviour<SelectionOutline>().gameManager = &gm;
    auto& handler = camera->addBehaviour<CameraHandler>();
    handler.enabled = false; // the set-up enables it once the picture is in place
    handler.gameManager = &gm;
    gm.privacyPolicyUrl = settings::privacyPolicyUrl();
    gm.termsOfUseUrl = settings::termsOfUseUrl();
    gm.probeUrl = settings::probeUrl();

    buildPicture(engine, gm);
    // Set only after buildPicture, which creates spriteController; before that the pointer is not
    // yet filled.
    handler.ReferenceImage = gm.spriteController;

    GameObject* ui = makeCanvas(engine, "Canvas");
    buildTopBar(*ui, gm);
    buildSideItems(*ui, gm, handler);
    // Dereferences middleIcons, so it has to follow buildSideItems.
    buildInvite(*camera, *gm.middleIcons);
    buildPalette(*ui, gm);
    buildMinimap(*ui, gm, handler, kPaletteBarHeight);
    buildBottomIcons(*ui, gm);
    buildOverlays(*ui, gm);
    // Comes after buildBottomIcons because its two icons join that row; called earlier it would
    // leave them out without any error.
    buildColouringKeepsakes(engine, *ui, gm);

    // The templates stay under an inactive root and gm gets const pointers to them: they are
    // patterns to make objects from, not objects to show or change.
    const MainTemplates templates = buildMainTemplates(engine);
    gm.textPrefab = templates.textPrefab;
    gm.colorButtonPrefab = templates.colorButtonPrefab;
    gm.videoPlayer = templates.videoPlayer;
    gm.achievementTextPrefab = templates.achievementTextPrefab;
}

} // namespace tessera
