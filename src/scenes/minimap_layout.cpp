/*
 * Builds the minimap's card with two picture layers and a view frame, then gives the parts to a
 * Minimap behaviour that runs them. The behaviour sits on a full-size holder rather than on the
 * card, so hiding the card does not switch off the behaviour that has to show it again.
 */
#include "scenes/minimap_layout.h"

#include "colouring/minimap.h"
#include "scenes/ui_kit.h"

namespace tessera {

namespace {

constexpr float kEdge = 4;   // the view rectangle's line
constexpr float kGap = 30;   // from the screen's edge and the palette bar

GameObject* pictureLayer(GameObject& parent, const std::string& name) {
    GameObject* layer = makeElement(parent, name, RectLayout::stretch());
    // No texture is set here; the layer's image is handed to the minimap.
    layer->rawImage.emplace();
    return layer;
}

// Four lines along the inside of an element that the minimap stretches between anchors.
GameObject* viewRectangle(GameObject& parent) {
    GameObject* frame = makeElement(parent, "viewRect", RectLayout::stretch());
    // Each line is anchored to its own side with a fixed thickness of 4, so resizing the frame
    // moves and lengthens the lines without thickening them.
    const RectLayout sides[] = {
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, kEdge}}, {{0, 1}, {1, 1}, {0.5f, 1}, {0, kEdge}},
        {{0, 0}, {0, 1}, {0, 0.5f}, {kEdge, 0}}, {{1, 0}, {1, 1}, {1, 0.5f}, {kEdge, 0}}};
    for (const RectLayout& side : sides) makeImage(*frame, "edge", side, Theme::accent)->image->raycastTarget = false;
    return frame;
}

} // namespace

void buildMinimap(GameObject& ui, GameManager& gm, CameraHandler& handler, float paletteTop) {
    GameObject* holder = makeElement(ui, "minimapHolder", RectLayout::stretch());
    // The inset is added on both sides here and taken off again by the inner element, which leaves
    // a square of exactly kLongestSide for the picture.
    const float side = Minimap::kLongestSide + 2 * Minimap::kCardInset;
    GameObject* card = makeImage(*holder, "minimap", RectLayout::fixed({side, side}, {1, 0}, {1, 0}), Theme::bar,
                                 ImageShape::Rounded, 12);
    // The card's pivot is its bottom right corner. With a palette 300 high that corner stands 330
    // above the bottom and 30 in from the right.
    card->localPosition = {-kGap, paletteTop + kGap, 0};
    card->outline = Outline{Theme::track, 3};
    constexpr float rim = Minimap::kCardInset;
    GameObject* inner = makeElement(*card, "picture", RectLayout::stretch(rim, rim, rim, rim));
    GameObject* grey = pictureLayer(*inner, "grey");
    GameObject* colour = pictureLayer(*inner, "colour");
    card->setActive(false);

    auto& minimap = holder->addBehaviour<Minimap>();
    minimap.gameManager = &gm;
    minimap.cameraHandler = &handler;
    minimap.card = card;
    minimap.picture = inner;
    minimap.grey = &*grey->rawImage;
    minimap.colour = &*colour->rawImage;
    minimap.viewRect = viewRectangle(*inner);
}

} // namespace tessera
