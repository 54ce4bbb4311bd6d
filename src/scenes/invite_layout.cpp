/*
 * Adds an Invite behaviour to the controller, then builds the button that fires it and a countdown
 * pill to its left, both as children of the icon column. The behaviour has to come first because
 * the button's tap action holds a reference to it; its own fields are filled last, once the
 * objects they point at exist. A small helper behaviour keeps the button's opacity in step with
 * whether it accepts taps.
 */
#include "scenes/invite_layout.h"

#include "rewards/invite.h"
#include "scenes/app_icon.h"
#include "scenes/ui_kit.h"

namespace tessera {

namespace {

constexpr float kBelowReset = -150;
constexpr float kDisabledAlpha = 0.4f;

// A button that ignores taps looks it.
class DimWhenDisabled final : public Behaviour {
public:
    void update(float) override {
        GameObject& button = gameObject();
        // Both parts are optional: an object without a button or an opacity group is left as it
        // is.
        if (button.button && button.opacityGroup)
            button.opacityGroup->alpha = button.button->interactable ? 1.0f : kDisabledAlpha;
    }
};

} // namespace

void buildInvite(GameObject& controller, GameObject& middleIcons) {
    auto& invite = controller.addBehaviour<Invite>();
    GameObject* button = makeIconButton(
        middleIcons, "RewardOnInvite", Icon::userPlus, [&invite] { invite.RewardOnInvite(nullptr); },
        RectLayout::fixed({Theme::iconButton, Theme::iconButton}));
    button->localPosition = {0, kBelowReset, 0};
    button->opacityGroup = OpacityGroup{};
    button->addBehaviour<DimWhenDisabled>();

    GameObject* timer = makeImage(middleIcons, "timerHolder", RectLayout::fixed({270, 72}), Theme::bar,
                                  ImageShape::Rounded, 36);
    // The pill is 270 wide and centred 220 left of the button, so its right end stops 85 short of
    // the button's centre.
    timer->localPosition = {-220, kBelowReset, 0};
    timer->image->raycastTarget = false;
    GameObject* mark = makeText(*timer, "icon", glyph(Icon::clock), RectLayout::fixed({60, 72}, {0, 0.5f}),
                                {Theme::smallSize, Theme::textMuted, Theme::iconFont});
    mark->localPosition = {42, 0, 0};
    // Until a check counts down it says the wait is over (a claim whose day has not turned).
    GameObject* text = makeText(*timer, "inviteHolderText", "00:00:00", RectLayout::stretch(60, 14, 0, 0),
                                {Theme::smallSize, Theme::text, Theme::fontBold});
    timer->setActive(false);

    invite.icon = appIconPicture();
    invite.inviteBtn = button;
    invite.timerHolder = timer;
    invite.inviteHolderText = &*text->text;
}

} // namespace tessera
