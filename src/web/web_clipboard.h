#pragma once
// The browser's clipboard. A page may write it at any time after a tap, but reads it only
// asynchronously and with the player's leave, so text() answers what the game last copied.
#include "platform/clipboard.h"

namespace tessera {

class WebClipboard final : public Clipboard {
public:
    bool setText(const std::string& text) override;
    std::string text() override { return last_; }
    bool canCopyImage() const override;
    bool setImagePng(std::span<const std::uint8_t> png) override;

private:
    std::string last_;
};

} // namespace tessera
