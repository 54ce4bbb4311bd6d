/*
 * Builds UI elements as children of a given parent and hands back the outermost object, which the
 * caller positions further or wires up. Calls stack up: makeElement adds the child and its rect,
 * makeImage and makeText put a component on it, and the controls combine those. Switches and
 * sliders also get a small behaviour that reads the control's value each frame and moves the parts
 * to match, so nothing has to notify the visuals. Those behaviours find their parts by child
 * index, so the order in which a builder adds children matters.
 */
#include "scenes/ui_kit.h"

#include "base/utf8_text.h"

#include "presentation/toast.h"

namespace tessera {

namespace {

// The knob sits left and grey when off, right on the accent track when on.
class SwitchLook final : public Behaviour {
public:
    // Reads the toggle rather than listening for changes, so a value set from code shows as well.
    // If the knob, toggle or image is missing it leaves everything as it is.
    void update(float) override {
        GameObject& track = gameObject();
        GameObject* knob = track.child(0);
        if (!track.toggle || !knob || !track.image) return;
        const bool on = track.toggle->isOn();
        // The gap above the knob is reused at the sides. A 160 x 80 track with a 68 knob gives an
        // inset of 6 and a travel of (160 - 68) / 2 - 6 = 40, so the knob's edge stops at 74 of
        // the track's half width of 80.
        const float inset = (track.localRectSize().y - knob->localRectSize().y) * 0.5f;
        const float travel = (track.localRectSize().x - knob->localRectSize().x) * 0.5f - inset;
        knob->localPosition.x = on ? travel : -travel;
        track.image->colour = on ? Theme::accent : Theme::track;
    }
};

// The filled share and the knob sit where the value says.
class SliderLook final : public Behaviour {
public:
    // Child 0 must be the fill and child 1 the knob, the order in which makeSlider adds them.
    void update(float) override {
        GameObject& track = gameObject();
        GameObject* fill = track.child(0);
        GameObject* knob = track.child(1);
        if (!track.slider || !fill || !knob) return;
        const float v = track.slider->value();
        fill->image->setFillAmount(v);
        // Positions count from the track's middle: on a 600 wide track a value of 0.25 puts the
        // knob at -150, and 0 and 1 put its centre on the track's ends.
        knob->localPosition.x = (v - 0.5f) * track.localRectSize().x;
    }
};

} // namespace

// The icon code points need three bytes each in UTF-8; arrowLeft, 0xF060, becomes EF 81 A0.
std::string glyph(char32_t c) { return utf8Encode(c); }

// Created through the engine rather than under a parent, so it is the object the other builders
// hang their elements on.
GameObject* makeCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    GameObject* canvas = engine.createObject(name);
    canvas->canvas = CanvasRoot{sortingOrder};
    canvas->rect = RectLayout::stretch();
    return canvas;
}

GameObject* makeElement(GameObject& parent, const std::string& name, const RectLayout& layout) {
    GameObject* element = parent.addChild(name);
    element->rect = layout;
    return element;
}

GameObject* makeImage(GameObject& parent, const std::string& name, const RectLayout& layout, Colour colour,
                      ImageShape shape, float cornerRadius) {
    GameObject* element = makeElement(parent, name, layout);
    // The component does not exist until emplace makes it, which is why the looks above test for
    // it before use.
    Image& image = element->image.emplace();
    image.colour = colour;
    image.shape = shape;
    image.cornerRadius = cornerRadius;
    return element;
}

GameObject* makeText(GameObject& parent, const std::string& name, const std::string& text, const RectLayout& layout,
                     const TextStyle& style) {
    GameObject* element = makeElement(parent, name, layout);
    Text& label = element->text.emplace();
    label.text = text;
    label.fontSize = style.size;
    label.colour = style.colour;
    label.font = style.font;
    label.align = style.align;
    return element;
}

GameObject* makePanel(GameObject& canvas, const std::string& name, Vec2 cardSize) {
    // The dimmer takes the presses behind the card, so nothing under a panel reacts.
    GameObject* panel = makeImage(canvas, name, RectLayout::stretch(), Theme::dimmer);
    panel->setActive(false);
    GameObject* card = makeImage(*panel, "content", RectLayout::fixed(cardSize), Theme::panel, ImageShape::Rounded,
                                 Theme::cornerRadius);
    // Whoever opens the panel must both activate it and scale the card up; activating alone shows
    // just the dimmer.
    card->localScale = {0, 0, 0};
    return panel;
}

GameObject* makeButton(GameObject& parent, const std::string& name, const std::string& label, Action action,
                       const RectLayout& layout, bool primary) {
    GameObject* element = makeImage(parent, name, layout, primary ? Theme::accent : Theme::accentSoft,
                                    ImageShape::Rounded, Theme::buttonRadius);
    // The button sits on the same object as its image, and the label is a stretched child, so
    // resizing the element resizes both.
    element->button.emplace().addListener(std::move(action));
    TextStyle style{Theme::bodySize, primary ? Theme::textOnAccent : Theme::text, Theme::fontBold};
    makeText(*element, "label", label, RectLayout::stretch(), style);
    return element;
}

GameObject* makeIconButton(GameObject& parent, const std::string& name, char32_t icon, Action action,
                           const RectLayout& layout, Colour iconColour) {
    GameObject* element = makeImage(parent, name, layout, Theme::accentSoft, ImageShape::Circle);
    element->button.emplace().addListener(std::move(action));
    TextStyle style{Theme::iconSize, iconColour, Theme::iconFont};
    makeText(*element, "icon", glyph(icon), RectLayout::stretch(), style);
    return element;
}

GameObject* makeProgressBar(GameObject& parent, const std::string& name, const RectLayout& layout, Colour fill) {
    // Half the height gives round ends: a 24 high bar gets a radius of 12. The height is read from
    // the layout, so the layout has to state a fixed one.
    const float radius = layout.sizeDelta.y * 0.5f;
    GameObject* track = makeImage(parent, name, layout, Theme::track, ImageShape::Rounded, radius);
    // Neither the track nor the fill is a press target, so the bar does not take presses meant for
    // what lies behind it.
    track->image->raycastTarget = false;
    GameObject* bar = makeImage(*track, "fill", RectLayout::stretch(), fill, ImageShape::Rounded, radius);
    bar->image->fillMethod = FillMethod::Horizontal;
    bar->image->setFillAmount(0);
    bar->image->raycastTarget = false;
    return track;
}

GameObject* makeSwitch(GameObject& parent, const std::string& name, std::function<void(bool)> changed,
                       const RectLayout& layout) {
    const float height = layout.sizeDelta.y;
    GameObject* track = makeImage(parent, name, layout, Theme::track, ImageShape::Rounded, height * 0.5f);
    track->toggle.emplace().onValueChanged = std::move(changed);
    // Leaves 6 units above and below the knob: an 80 high track gets a 68 knob. The layout's
    // height must therefore be above 12.
    const float knobSize = height - 12;
    GameObject* knob = makeImage(*track, "knob", RectLayout::fixed({knobSize, knobSize}), Colour::white(), ImageShape::Circle);
    // Presses on the knob have to reach the track, which holds the toggle.
    knob->image->raycastTarget = false;
    // Runs the look once by hand so the knob is in its off position before the first frame. It has
    // to come after the knob is added, since the look does nothing without child 0.
    track->addBehaviour<SwitchLook>().update(0);
    return track;
}

// Unlike makePanel, the card keeps its normal scale, so setActive(true) is enough to show it
// without an opening animation.
GameObject* makeLoadingPanel(GameObject& canvas, const std::string& name) {
    GameObject* panel = makeImage(canvas, name, RectLayout::stretch(), Theme::dimmer);
    panel->setActive(false);
    GameObject* card = makeImage(*panel, "content", RectLayout::fixed({560, 220}), Theme::panel, ImageShape::Rounded,
                                 Theme::cornerRadius);
    makeText(*card, "label", "Loading...", RectLayout::stretch(), {Theme::titleSize * 0.8f, Theme::text, Theme::fontBold});
    return panel;
}

GameObject* makeTopBar(GameObject& canvas, const std::string& name, const std::string& title, Action back) {
    // Anchored to both top corners with its pivot on the top edge: it spans the canvas's width and
    // hangs 170 units down.
    GameObject* bar = makeImage(canvas, name, {{0, 1}, {1, 1}, {0.5f, 1}, {0, Theme::barHeight}}, Theme::bar);
    GameObject* button = makeIconButton(*bar, "back", Icon::arrowLeft, std::move(back),
                                        RectLayout::fixed({Theme::iconButton, Theme::iconButton}, {0, 0.5f}));
    button->localPosition = {100, 0, 0};
    // Equal insets of 240 keep the title centred on the bar and clear of the back button.
    makeText(*bar, "title", title, RectLayout::stretch(240, 240, 0, 0), {Theme::titleSize, Theme::text, Theme::fontBold});
    return bar;
}

GameObject* makeSlider(GameObject& parent, const std::string& name, std::function<void(float)> changed,
                       const RectLayout& layout) {
    const float height = layout.sizeDelta.y;
    const float radius = height * 0.5f;
    GameObject* track = makeImage(parent, name, layout, Theme::track, ImageShape::Rounded, radius);
    track->slider.emplace().onValueChanged = std::move(changed);
    GameObject* fill = makeImage(*track, "fill", RectLayout::stretch(), Theme::accent, ImageShape::Rounded, radius);
    fill->image->fillMethod = FillMethod::Horizontal;
    fill->image->raycastTarget = false;
    // Larger than the track so it is easy to grab: a 20 high track gets a 44 knob, standing out 12
    // above and below.
    const float knobSize = height * 2.2f;
    GameObject* knob = makeImage(*track, "knob", RectLayout::fixed({knobSize, knobSize}), Colour::white(), ImageShape::Circle);
    knob->outline = Outline{Theme::accent, 4};
    knob->image->raycastTarget = false;
    // The fill and knob must both exist by now; this first update places them for the starting
    // value.
    track->addBehaviour<SliderLook>().update(0);
    return track;
}

GameObject* makeToast(GameObject& parent, float lift) {
    GameObject* toast = makeImage(parent, "toast", RectLayout::fixed({760, 110}, {0.5f, 0}), {0.15f, 0.16f, 0.2f, 0.92f},
                                  ImageShape::Rounded, 55);
    toast->localPosition = {0, lift, 0};
    toast->image->raycastTarget = false;
    // Hidden through opacity, not setActive(false) as the panels are, so the object stays active
    // while nothing shows.
    toast->opacityGroup = OpacityGroup{0, false};
    makeText(*toast, "message", "", RectLayout::stretch(), {Theme::bodySize, Theme::textOnAccent});
    toast->addBehaviour<Toast>();
    return toast;
}

} // namespace tessera
