/*
 * Shows a long list with views only for the rows in the viewport. A reload measures every row once
 * into running offsets; each layout pass then turns the scroll position into an offset, recycles
 * views that left and asks the data source for those coming in. The source can draw on the
 * recycled views through rowViewFor. Offsets grow downwards from the list's top, while the
 * normalized scroll position is 1 at the top and 0 at the end.
 */
#include "engine/scroll_list.h"

#include "engine/engine.h"

#include <algorithm>

namespace tessera {

// The content must be the first child of this object.
GameObject* ScrollList::content() const { return gameObject().child(0); }

float ScrollList::viewHeight() const { return gameObject().localRectSize().y; }

float ScrollList::scrollRange() const { return std::max(0.0f, contentHeight_ - viewHeight()); }

float ScrollList::scrollOffset() const {
    const auto& sv = gameObject().scrollView;
    const float v = sv ? sv->verticalNormalizedPosition() : 1.0f;
    // With content 1000 high and a view of 400 the range is 600, so position 0.75 gives an offset
    // of 150.
    return (1.0f - v) * scrollRange();
}

// Rows are not measured here; that happens in reload. The source is not owned.
void ScrollList::setDataSource(ScrollListDataSource* source) { source_ = source; }

void ScrollList::recycle(GameObject* view) {
    view->setActive(false);
    pool_.push_back(view);
}

void ScrollList::reload(float scrollPositionFactor) {
    for (auto& [row, view] : shown_) recycle(view);
    shown_.clear();
    rowTops_.clear();
    rowHeights_.clear();
    contentHeight_ = 0;
    const int rows = source_ ? std::max(0, source_->GetNumberOfCells(*this)) : 0;
    for (int r = 0; r < rows; ++r) {
        // Spacing goes between rows only: three rows of 50 with spacing 10 start at 0, 60 and 120,
        // and the content is 170 high.
        if (r > 0) contentHeight_ += rowSpacing;
        rowTops_.push_back(contentHeight_);
        rowHeights_.push_back(std::max(0.0f, source_->GetCellViewSize(*this, r)));
        contentHeight_ += rowHeights_.back();
    }
    if (GameObject* c = content()) {
        if (!c->rect) c->rect = RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}};
        c->rect->sizeDelta.y = contentHeight_;
    }
    ++jumpGeneration_; // a reload ends a jump in progress
    if (auto& sv = gameObject().scrollView) {
        sv->velocity = 0;
        // The factor runs the other way from the normalized position: 0 is the top, 1 the end.
        sv->setVerticalNormalizedPosition(1.0f - std::clamp(scrollPositionFactor, 0.0f, 1.0f));
    }
    layoutVisibleRows();
}

void ScrollList::update(float) { layoutVisibleRows(); }

// Recycles the views of rows that left the viewport first, so the rows coming in reuse them.
void ScrollList::layoutVisibleRows() {
    if (!source_) return;
    const float top = scrollOffset();
    if (GameObject* c = content()) c->localPosition.y = top; // as the scroll view places it
    // Rows that overlap by mere rounding noise (a scroll position is a share of the range)
    // do not count as in view.
    constexpr float kEdge = 0.01f;
    const float bottom = top + viewHeight() - kEdge;
    auto inView = [&](int r) { return rowTops_[r] < bottom && rowTops_[r] + rowHeights_[r] > top + kEdge; };
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (inView(it->first)) {
            ++it;
            continue;
        }
        recycle(it->second);
        it = shown_.erase(it);
    }
    const int rows = static_cast<int>(rowTops_.size());
    // Rows are sorted by offset: start at the first row that reaches below the top.
    const auto first = std::upper_bound(rowTops_.begin(), rowTops_.end(), top) - rowTops_.begin();
    // The row before the first one starting below the top may still reach into view. With tops 0,
    // 60, 120, heights 50 and offset 55, the search gives row 1, so the loop starts at row 0,
    // which ends at 50 and is skipped.
    for (int r = std::max(0, static_cast<int>(first) - 1); r < rows && rowTops_[r] < bottom; ++r) {
        if (!inView(r) || shown_.count(r)) continue;
        GameObject* view = source_->GetCellView(*this, r, r);
        // A row without a view is not recorded, so the next pass asks for it again.
        if (!view) continue;
        placeRowView(*view, r);
        shown_[r] = view;
    }
}

void ScrollList::placeRowView(GameObject& view, int row) {
    GameObject* c = content();
    if (c && view.parent() != c) view.setParent(c, false);
    if (!view.rect) view.rect = RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}};
    // Anchored and pivoted at the top edge, the row's offset becomes a plain negative y. The
    // horizontal values of an existing rect are left alone.
    view.rect->anchorMin.y = 1;
    view.rect->anchorMax.y = 1;
    view.rect->pivot.y = 1;
    view.rect->sizeDelta.y = rowHeights_[row];
    view.localPosition.y = -rowTops_[row];
    view.setActive(true);
}

GameObject* ScrollList::rowViewFor(const GameObject& prefab) {
    // Views are matched by template, so a list mixing several row kinds does not get the wrong one
    // back. A reused view still carries its former row's state, which the caller must overwrite.
    auto madeFrom = [&](GameObject* v) {
        auto p = prefabOf_.find(v);
        return p != prefabOf_.end() && p->second == &prefab;
    };
    auto it = std::find_if(pool_.begin(), pool_.end(), madeFrom);
    if (it != pool_.end()) {
        GameObject* view = *it;
        pool_.erase(it);
        view->setActive(true);
        return view;
    }
    GameObject* view = engine().instantiate(prefab, content() ? content() : &gameObject());
    prefabOf_[view] = &prefab;
    return view;
}

std::vector<int> ScrollList::visibleRows() const {
    std::vector<int> rows;
    for (auto& [row, view] : shown_) rows.push_back(row);
    return rows;
}

void ScrollList::jumpToRow(int row, float seconds) {
    auto& sv = gameObject().scrollView;
    if (!sv || rowTops_.empty()) return;
    row = std::clamp(row, 0, static_cast<int>(rowTops_.size()) - 1);
    const float range = scrollRange();
    // Rows near the end cannot reach the top, so their offset is capped at the range. With range
    // 600, a row at 150 gives 0.75 and one at 900 gives 0. A list that fits its view stays at 1.
    const float target = range > 0 ? 1.0f - std::min(rowTops_[row], range) / range : 1.0f;
    const int generation = ++jumpGeneration_;
    sv->velocity = 0;
    engine()
        .tweens()
        .value(gameObject(), sv->verticalNormalizedPosition(), target, seconds)
        .setEase(Ease::Linear)
        .onUpdate([this, generation](float v) {
            // Each jump keeps the number it started with; after a newer jump or a reload the
            // numbers differ and its remaining updates do nothing.
            if (generation != jumpGeneration_) return;
            if (auto& view = gameObject().scrollView) view->setVerticalNormalizedPosition(v);
            layoutVisibleRows(); // the rows follow within the same frame
        });
}

} // namespace tessera
