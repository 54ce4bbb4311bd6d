#pragma once
// The shared look of every screen and the small builders the scene layouts are made of.
// Sizes are canvas units of the 1080 x 1920 design; colours are calm and few.
//
// A control's element is named after the operation it calls ("back", "hint", "yes"), so
// scripted runs and tests press it by that name.
#include "engine/engine.h"

#include <functional>
#include <string>

namespace tessera {

struct Theme {
    // Colours
    static constexpr Colour background{0.96f, 0.95f, 0.93f, 1};  // the warm paper behind everything
    static constexpr Colour bar{1, 1, 1, 1};                       // top and bottom bars: nothing shows through
    static constexpr Colour panel{1, 1, 1, 1};                     // cards of the modal panels
    static constexpr Colour dimmer{0.1f, 0.1f, 0.12f, 0.55f};      // behind a modal panel
    static constexpr Colour accent{0.29f, 0.56f, 0.89f, 1};        // primary buttons, progress
    static constexpr Colour accentSoft{0.85f, 0.91f, 0.98f, 1};    // tracks, secondary buttons
    static constexpr Colour text{0.16f, 0.17f, 0.2f, 1};
    static constexpr Colour textMuted{0.45f, 0.47f, 0.52f, 1};
    static constexpr Colour textOnAccent{1, 1, 1, 1};
    static constexpr Colour track{0.88f, 0.88f, 0.86f, 1};

    // Fonts
    static constexpr const char* font = "DejaVuSans";
    static constexpr const char* fontBold = "DejaVuSans-Bold";
    static constexpr const char* iconFont = "FontAwesome";

    // Sizes
    static constexpr float cornerRadius = 28;
    static constexpr float buttonRadius = 20;
    static constexpr float barHeight = 170;
    static constexpr float iconButton = 120;
    static constexpr float buttonHeight = 130;
    static constexpr float margin = 40;
    static constexpr float titleSize = 60;
    static constexpr float bodySize = 46;
    static constexpr float smallSize = 36;
    static constexpr float iconSize = 60;
};

// Font Awesome 4.7 glyphs the screens use.
namespace Icon {
inline constexpr char32_t arrowLeft = 0xF060;
inline constexpr char32_t home = 0xF015;
inline constexpr char32_t lightbulb = 0xF0EB;
inline constexpr char32_t paintBrush = 0xF1FC;
inline constexpr char32_t tint = 0xF043;
inline constexpr char32_t repeat = 0xF01E;
inline constexpr char32_t eye = 0xF06E;
inline constexpr char32_t expand = 0xF065;
inline constexpr char32_t check = 0xF00C;
inline constexpr char32_t times = 0xF00D;
inline constexpr char32_t play = 0xF04B;
inline constexpr char32_t cog = 0xF013;
inline constexpr char32_t camera = 0xF030;
inline constexpr char32_t share = 0xF1E0;
inline constexpr char32_t download = 0xF019;
inline constexpr char32_t trash = 0xF1F8;
inline constexpr char32_t gift = 0xF06B;
inline constexpr char32_t userPlus = 0xF234;
inline constexpr char32_t clock = 0xF017;
inline constexpr char32_t star = 0xF005;
inline constexpr char32_t thumbsUp = 0xF164;
inline constexpr char32_t copy = 0xF0C5;
inline constexpr char32_t picture = 0xF03E;
inline constexpr char32_t folderOpen = 0xF07C;
inline constexpr char32_t link = 0xF0C1;
inline constexpr char32_t film = 0xF008;
inline constexpr char32_t undo = 0xF112;  // the curved arrow back ("reply")
inline constexpr char32_t redo = 0xF064;  // and forward ("mail-forward")
inline constexpr char32_t print = 0xF02F;
inline constexpr char32_t refresh = 0xF021;
} // namespace Icon

// UTF-8 text of one code point.
std::string glyph(char32_t codepoint);

using Action = std::function<void()>;

// The root of a screen's UI: an object with a canvas and a full-screen rect.
GameObject* makeCanvas(Engine& engine, const std::string& name, int sortingOrder = 0);

// An empty UI element.
GameObject* makeElement(GameObject& parent, const std::string& name, const RectLayout& layout);

// A coloured UI rectangle (or rounded rectangle, or circle).
GameObject* makeImage(GameObject& parent, const std::string& name, const RectLayout& layout, Colour colour,
                      ImageShape shape = ImageShape::Rectangle, float cornerRadius = 0);

struct TextStyle {
    float size = Theme::bodySize;
    Colour colour = Theme::text;
    std::string font = Theme::font;
    TextAlign align = TextAlign::Centre;
};

GameObject* makeText(GameObject& parent, const std::string& name, const std::string& text, const RectLayout& layout,
                     const TextStyle& style = {});

// A full-screen dimmer, hidden, whose child 0 is the content card at scale 0: panels open
// with AnimationManager::panelOpenAnimation, which grows the card.
GameObject* makePanel(GameObject& canvas, const std::string& name, Vec2 cardSize);

// A rounded button with a text label; `primary` fills it with the accent colour.
GameObject* makeButton(GameObject& parent, const std::string& name, const std::string& label, Action action,
                       const RectLayout& layout, bool primary = true);

// A round button with one Font Awesome glyph.
GameObject* makeIconButton(GameObject& parent, const std::string& name, char32_t icon, Action action,
                           const RectLayout& layout, Colour iconColour = Theme::text);

// A track with a filled bar as child 0 (FillMethod::Horizontal, fill 0).
GameObject* makeProgressBar(GameObject& parent, const std::string& name, const RectLayout& layout,
                            Colour fill = Theme::accent);

// A full-screen loading panel, hidden: the dimmer takes every press, a card says "Loading...".
GameObject* makeLoadingPanel(GameObject& canvas, const std::string& name);

// The top bar of the list screens: a back button at the left and the title in the middle
// (the bar's child named "title").
GameObject* makeTopBar(GameObject& canvas, const std::string& name, const std::string& title, Action back);

// An on/off switch: a Toggle on a rounded track with a knob (child 0) that follows its
// value every frame, whoever changed it. It starts off; `changed` is its change action.
GameObject* makeSwitch(GameObject& parent, const std::string& name, std::function<void(bool)> changed,
                       const RectLayout& layout);

// A slider: a rounded track with its filled share (child 0) and a knob (child 1) that
// follow the value every frame. `changed` is its change action (may be empty).
GameObject* makeSlider(GameObject& parent, const std::string& name, std::function<void(float)> changed,
                       const RectLayout& layout);

// A short message on a dark pill, hidden until Toast::Show; `lift` is its height above
// the bottom of the parent.
GameObject* makeToast(GameObject& parent, float lift);

} // namespace tessera
