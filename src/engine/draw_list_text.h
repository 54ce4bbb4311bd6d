#pragma once
// Text layout for the draw list: the number labels over the picture, world texts and UI
// texts laid out in their element's rectangle. Used by draw_list.cpp only.
#include "engine/draw_list.h"
#include "engine/game_object.h"
#include "engine/view.h"

namespace tessera {

struct LabelCover;

// World units to screen pixels (top-left origin) for a view centred at world (0, 0).
struct WorldTransform {
    float width = 0, height = 0;   // the screen, pixels
    float pixelsPerUnit = 1;
    Vec2 toScreen(Vec2 world) const { return {width * 0.5f + world.x * pixelsPerUnit, height * 0.5f - world.y * pixelsPerUnit}; }
    float halfWidthUnits() const { return width * 0.5f / pixelsPerUnit; }
    float halfHeightUnits() const { return height * 0.5f / pixelsPerUnit; }
};
WorldTransform worldTransform(const View& view);

// The visible glyphs of a number label (TextLayout::CellGrid), none when cells are too
// small; laid out again only when the label's text or place changed since `out.labels`
// last saw it. The numbers of the cells `cover` hides (when given) are left out.
void appendCellGridText(const GameObject& o, const Text& t, float alpha, const WorldTransform& view,
                        const FontMetrics& metrics, DrawList& out, const LabelCover* cover = nullptr);
// Before a build: the label runs of the last one go back to `labels` (out of the commands
// about to be cleared). After it: labels no longer drawn are forgotten.
void reclaimLabelRuns(DrawList& out);
void forgetUnseenLabels(LabelLayouts& labels);
// A proportional text centred on a world object.
void appendWorldText(const GameObject& o, const Text& t, float alpha, const WorldTransform& view,
                     const FontMetrics& metrics, DrawList& out);
// A proportional text in a UI rectangle: lines wrapped at spaces to the width, aligned as
// the text says, the block centred vertically. `unit` is pixels per canvas unit.
void appendUiText(const Text& t, const Outline* outline, PixelRect r, float unit, float alpha,
                  const FontMetrics& metrics, DrawList& out);

} // namespace tessera
