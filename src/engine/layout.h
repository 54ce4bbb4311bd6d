#pragma once
// The per-frame placement the engine does for the UI: layout groups line up their shown
// children, and scroll views place their content from their normalised positions.
namespace tessera {

class GameObject;

// Lays out the shown tree under `root`, innermost groups first, so a group that fits its
// content knows the size of the groups inside it.
void applyLayout(GameObject& root);

// The largest distance the content of a scroll view can move, per axis, in the scroll
// view's own units (0 when the content fits).
float verticalScrollRange(const GameObject& scrollView);
float horizontalScrollRange(const GameObject& scrollView);

// Scrolls `scrollView` by the least that shows all of `item` (an element of its content),
// along the axes it scrolls; nothing moves when the item is in view already.
void scrollIntoView(GameObject& scrollView, const GameObject& item);

} // namespace tessera
