/*
 * Closed strokes sit on two stacks, and undo and redo move the newest one across. The stroke being
 * painted stays apart until close, and both refuse while it is open.
 */
#include "colouring/stroke_history.h"

#include <utility>

namespace tessera {

void StrokeHistory::paint(PaintedCell cell, int selection) {
    if (!open_) {
        open_ = Stroke{{}, selection, selection};
        undone_.clear();
    }
    open_->cells.push_back(cell);
}

void StrokeHistory::close(int selection) {
    if (!open_) return;
    open_->selectionAfter = selection;
    done_.push_back(std::move(*open_));
    open_.reset();
}

std::optional<Stroke> StrokeHistory::undo() {
    if (!canUndo()) return std::nullopt;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    // The caller gets a copy; the stack keeps the stroke for redo.
    return undone_.back();
}

std::optional<Stroke> StrokeHistory::redo() {
    if (!canRedo()) return std::nullopt;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return done_.back();
}

} // namespace tessera
