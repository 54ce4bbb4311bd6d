#include "scenes/main_scene_templates.h"

#include "scenes/ui_kit.h"

namespace tessera {

namespace {

// World units: the digits of a number fill most of a cell.
constexpr float kLabelFontSize = 0.42f;
constexpr int kLabelOrder = 2; // between the highlight and the colour layers
constexpr float kPaletteButton = 150;
constexpr float kRim = 3; // the button's outline
constexpr float kRingWidth = 6;
constexpr float kRingGap = 3; // between the button's rim and its ring

GameObject* numberLabel(GameObject& templates) {
    GameObject* label = templates.addChild("Font");
    Text& text = label->text.emplace();
    text.colour = Colour::black();
    text.fontSize = kLabelFontSize;
    text.font = Theme::font;
    text.align = TextAlign::Left;
    text.layout = TextLayout::CellGrid;
    text.sortingOrder = kLabelOrder;
    return label;
}

GameObject* paletteButton(GameObject& templates) {
    GameObject* button = makeImage(templates, "colorSelection", RectLayout::fixed({kPaletteButton, kPaletteButton}),
                                   Colour::white(), ImageShape::Circle);
    button->button.emplace();
    // Light colours would vanish into the bar without a rim.
    button->outline = Outline{Theme::track, kRim};
    makeText(*button, "number", "", RectLayout::stretch(), {52, Colour::black(), Theme::fontBold});
    // How much of the colour is coloured: a ring round the button, filled clockwise.
    const float ring = kPaletteButton + 2 * (kRim + kRingGap + kRingWidth);
    for (const char* name : {"ringTrack", "ring"}) {
        GameObject* band = makeImage(*button, name, RectLayout::fixed({ring, ring}), Theme::track, ImageShape::Ring);
        band->image->ringWidth = kRingWidth;
        band->image->raycastTarget = false;
    }
    Image& fill = *button->findChild("ring")->image;
    fill.colour = Theme::accent;
    fill.fillMethod = FillMethod::Radial;
    fill.setFillAmount(0);
    // The colour-blind aid's symbol, shown only while the aid is on.
    GameObject* badge = makeImage(*button, "symbol", RectLayout::fixed({60, 60}, {1, 1}), Colour::white(), ImageShape::Circle);
    badge->localPosition = {-20, -20, 0};
    badge->outline = Outline{Theme::text, 2};
    badge->image->raycastTarget = false;
    makeText(*badge, "glyph", "", RectLayout::stretch(), {32, Theme::text, Theme::iconFont});
    badge->setActive(false);
    return button;
}

GameObject* tutorialPanel(GameObject& templates) {
    GameObject* panel = makePanel(templates, "videoPlayer", {920, 1360});
    GameObject* card = panel->child(0);
    GameObject* title = makeText(*card, "title", "How to play", RectLayout::fixed({820, 100}, {0.5f, 1}),
                                 {Theme::titleSize, Theme::text, Theme::fontBold});
    title->localPosition = {0, -90, 0};
    GameObject* screen = makeElement(*card, "screen", RectLayout::fixed({820, 960}, {0.5f, 0.5f}));
    screen->rawImage.emplace();
    screen->localPosition = {0, 20, 0};
    GameObject* close = makeButton(*card, "closeTutorialPanel", "Got it", [] {},
                                   RectLayout::fixed({420, Theme::buttonHeight}, {0.5f, 0}));
    close->localPosition = {0, 110, 0};
    return panel;
}

// Shown only while it flies: its text is enabled when the flight starts.
GameObject* awardLabel(GameObject& templates) {
    GameObject* label = makeText(templates, "achievementText", "+1", RectLayout::fixed({300, 150}),
                                 {90, Theme::accent, Theme::fontBold});
    label->text->enabled = false;
    return label;
}

} // namespace

MainTemplates buildMainTemplates(Engine& engine) {
    GameObject* templates = engine.createObject("Templates");
    templates->setActive(false);
    return {numberLabel(*templates), paletteButton(*templates), tutorialPanel(*templates), awardLabel(*templates)};
}

} // namespace tessera
