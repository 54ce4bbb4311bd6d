/*
 * Builds a card with a row of stars, a question and two buttons inside one panel under the given
 * ui object, then hands that panel to the ListManager. The buttons only call back into the
 * manager, whose yesRating and noRating decide what happens next. Their listeners hold the manager
 * by reference, so it has to outlive the panel.
 */
#include "scenes/rating_panel.h"

#include "scenes/ui_kit.h"

namespace tessera {

// Five stars over the question; "Not now" and "Rate" below.
void buildRatingPanel(GameObject& ui, ListManager& manager) {
    GameObject* panel = makePanel(ui, "ratingPanel", {860, 620});
    GameObject* card = panel->child(0);
    GameObject* stars = makeElement(*card, "stars", RectLayout::fixed({700, 120}, {0.5f, 1}));
    stars->localPosition = {0, -120, 0};
    for (int i = 0; i < 5; ++i) {
        GameObject* star = makeText(*stars, "star" + std::to_string(i), glyph(Icon::star), RectLayout::fixed({120, 120}),
                                    {90, {0.98f, 0.75f, 0.2f, 1}, Theme::iconFont});
        // Centred on the middle star: x runs -250, -125, 0, 125, 250, which leaves 5 between stars
        // 120 wide.
        star->localPosition = {(i - 2) * 125.0f, 0, 0};
    }
    GameObject* question = makeText(*card, "question", "Enjoying Tessera?", RectLayout::fixed({760, 100}, {0.5f, 1}),
                                    {Theme::titleSize * 0.8f, Theme::text, Theme::fontBold});
    question->localPosition = {0, -260, 0};
    GameObject* ask = makeText(*card, "ask", "A rating in the store helps a lot.", RectLayout::fixed({760, 80}, {0.5f, 1}),
                               {Theme::bodySize * 0.85f, Theme::textMuted});
    ask->localPosition = {0, -350, 0};
    GameObject* yes = makeButton(
        *card, "yesRating", "Rate", [&manager] { manager.yesRating(); },
        RectLayout::fixed({340, Theme::buttonHeight}, {0.5f, 0}));
    // At 190 either side of the middle, two buttons 340 wide keep a gap of 40.
    yes->localPosition = {190, 110, 0};
    GameObject* no = makeButton(
        *card, "noRating", "Not now", [&manager] { manager.noRating(); },
        RectLayout::fixed({340, Theme::buttonHeight}, {0.5f, 0}), false);
    no->localPosition = {-190, 110, 0};
    manager.ratingPanel = panel;
}

} // namespace tessera
