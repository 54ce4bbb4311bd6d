/*
 * Finds the open sheet by a fixed object name instead of keeping a pointer, so a sheet destroyed
 * with its screen leaves nothing stale behind.
 */
#include "sharing/game_share_sheet.h"

#include "base/log.h"

namespace tessera {

namespace {

constexpr const char* kSheetName = "shareSheet";

} // namespace

SharePanel* GameShareSheet::open() const {
    if (!engine_) return nullptr;
    GameObject* sheet = engine_->find(kSheetName);
    return sheet ? sheet->getBehaviour<SharePanel>() : nullptr;
}

bool GameShareSheet::isOpen() const { return open() != nullptr; }

void GameShareSheet::share(const ShareContent& content, ShareResultHandler result) {
    // The caller still gets an answer here, but lastResult_ and lastText_ keep their earlier
    // values.
    if (!engine_ || !layout_) {
        logLine("share sheet: no screen to show it on");
        if (result) result(ShareResult::NotShared, {});
        return;
    }
    // Closing renames the old sheet at once, so open() cannot find it while its closing animation
    // runs.
    if (SharePanel* earlier = open()) earlier->closeShareSheet();
    SharePanel& panel = layout_(*engine_, content);
    panel.gameObject().name = kSheetName;
    panel.content = content;
    lastText_ = content.text;
    panel.result = [last = lastResult_, result = std::move(result)](ShareResult r, const std::string& target) {
        *last = r;
        if (result) result(r, target);
    };
}

} // namespace tessera
