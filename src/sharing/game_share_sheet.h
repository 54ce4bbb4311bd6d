#pragma once
// The share sheet of a desktop: the game's own SharePanel, laid out over the current screen.
#include "engine/engine.h"
#include "platform/share.h"
#include "sharing/share_panel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessera {

class GameShareSheet final : public ShareSheet {
public:
    // Builds the sheet's objects for `content` in the current scene, returning its panel.
    using Layout = std::function<SharePanel&(Engine&, const ShareContent&)>;

    explicit GameShareSheet(Layout layout) : layout_(std::move(layout)) {}
    void attach(Engine& engine) { engine_ = &engine; } // before the first share

    // A second share closes the first sheet (reporting NotShared) before it opens.
    void share(const ShareContent& content, ShareResultHandler result) override;
    bool isOpen() const override;
    SharePanel* open() const; // the sheet on the screen, if any
    const std::string& lastText() const { return lastText_; }   // of the last sheet opened
    std::optional<ShareResult> lastResult() const { return *lastResult_; } // nothing yet: none

private:
    Layout layout_;
    Engine* engine_ = nullptr;
    std::string lastText_;
    // Shared with the handlers of open sheets, which may report after this sheet changed.
    std::shared_ptr<std::optional<ShareResult>> lastResult_ = std::make_shared<std::optional<ShareResult>>();
};

} // namespace tessera
