#pragma once
// The strokes of one visit to a picture, for undo and redo. A stroke is what one gesture
// coloured: a tap, a hold-to-paint drag from press to release, or a paint bucket. Each
// cell remembers its colour, since a drag goes on with the next colour once one is done.
#include <optional>
#include <vector>

namespace tessera {

struct PaintedCell {
    int cell = 0;   // x + y * width
    int colour = 0; // its palette index
};

struct Stroke {
    std::vector<PaintedCell> cells;
    int selectionBefore = 0; // the palette index selected when the stroke began
    int selectionAfter = 0;  // and when it ended
};

class StrokeHistory {
  public:
    // A cell coloured now; the first one after a closed stroke begins a new stroke, and a
    // new stroke makes what was undone unreachable.
    void paint(PaintedCell cell, int selection);
    // The gesture is over; nothing happens when it coloured nothing.
    void close(int selection);

    bool canUndo() const { return !done_.empty() && !open_; }
    bool canRedo() const { return !undone_.empty() && !open_; }
    // The stroke to take back (it moves to the redo side), or to put back.
    std::optional<Stroke> undo();
    std::optional<Stroke> redo();

  private:
    std::vector<Stroke> done_, undone_;
    std::optional<Stroke> open_;
};

} // namespace tessera
