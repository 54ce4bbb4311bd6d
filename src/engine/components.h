#pragma once
// The components an object can carry. Each is a plain value, so copying a template
// object copies its components. An object holds at most one of each kind.
#include "base/colour.h"
#include "base/geometry.h"
#include "engine/sprite.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

// Draws a sprite in world space (the picture layers, the grid).
struct SpriteRenderer {
    SpriteRef sprite;
    Colour colour = Colour::white();
    int sortingOrder = 0;       // higher draws later
    Vec2 tiling{1, 1};          // how often the texture repeats across the sprite (the grid)
    // One texel a cell of a picture whose cell layers lie exactly on one another: the draw
    // list may compose them into one texture.
    bool cellLayer = false;
};

enum class TextAlign { Left, Centre, Right };

// How a text is laid out. Normal: lines of proportional glyphs in the element's box.
// CellGrid: the number labels over the picture; a space advances 1/6 world unit and
// any other glyph 1/3, so every six-character field is one cell wide, and line k sits
// one unit above line k - 1 (the lines go upward, row by row).
enum class TextLayout { Normal, CellGrid };

struct Text {
    std::string text;
    Colour colour = Colour::black();
    float fontSize = 40;                  // UI units, or world units for CellGrid texts
    std::string font = "DejaVuSans";     // "DejaVuSans", "DejaVuSans-Bold", "FontAwesome"
    TextAlign align = TextAlign::Centre;
    TextLayout layout = TextLayout::Normal;
    bool enabled = true;
    int sortingOrder = 0;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };
enum class ImageShape { Rectangle, Rounded, Circle, Ring };

struct Image {
    Colour colour = Colour::white();
    SpriteRef sprite;
    FillMethod fillMethod = FillMethod::None;
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0;      // UI units, for Rounded
    float ringWidth = 0;         // UI units, for Ring: the band inside the element's edge
    bool raycastTarget = true;   // blocks presses from reaching what lies under it
    bool preserveAspect = false;

    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = std::clamp(f, 0.0f, 1.0f); }

private:
    float fill_ = 1;
};

// A picture shown without a sprite (the camera preview, video frames).
struct RawImage {
    TextureRef texture;
    Colour colour = Colour::white();
};

struct Button {
    std::vector<std::function<void()>> onClick;
    bool interactable = true;
    void addListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
    void click() const {
        auto actions = onClick; // a handler may replace the list while it runs
        for (auto& f : actions) f();
    }
};

// A switch. Setting the value it already has calls nothing.
struct Toggle {
    std::function<void(bool)> onValueChanged;
    bool interactable = true;
    bool isOn() const { return on_; }
    void setIsOn(bool v) {
        if (v == on_) return;
        on_ = v;
        if (onValueChanged) onValueChanged(on_);
    }

private:
    bool on_ = false;
};

struct Slider {
    std::function<void(float)> onValueChanged;
    bool interactable = true;
    float value() const { return value_; }
    void setValue(float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        if (v == value_) return;
        value_ = v;
        if (onValueChanged) onValueChanged(value_);
    }

private:
    float value_ = 0;
};

// A scrolling viewport: the object's rect is the visible area and clips its children; its
// first child is the content, which the player drags or moves with the wheel. The
// normalised positions are the truth; the engine places the content from them each frame:
// vertical: content top anchored, localPosition.y = (1 - v) * max(0, contentH - viewH)
// (1 = top, 0 = bottom); horizontal: content left anchored,
// localPosition.x = -h * max(0, contentW - viewW) (0 = left end).
struct ScrollView {
    bool vertical = true;
    bool horizontal = false;
    float verticalNormalizedPosition() const { return vpos_; }
    void setVerticalNormalizedPosition(float v) { vpos_ = std::clamp(v, 0.0f, 1.0f); }
    float horizontalNormalizedPosition() const { return hpos_; }
    void setHorizontalNormalizedPosition(float v) { hpos_ = std::clamp(v, 0.0f, 1.0f); }
    float velocity = 0;   // UI units per second while flicked

private:
    float vpos_ = 1;
    float hpos_ = 0;
};

// Places the shown children one after the other (left to right, or top to bottom) and,
// with fitContent, sizes the element to hold them all: the palette row, the category list.
struct LayoutGroup {
    bool horizontal = true;
    float spacing = 0;
    float padding = 0;
    bool fitContent = true;
};

// Multiplies the opacity of everything under the object.
struct OpacityGroup {
    float alpha = 1;
    bool blocksRaycasts = true;
};

struct Outline {
    Colour colour = Colour::black();
    float width = 2;   // UI units
};

} // namespace tessera
