#pragma once
// The desktop clipboard: text through SDL; a PNG picture through wl-copy (Wayland) or
// xclip (X11), whichever the session has and PATH holds.
#include "platform/clipboard.h"

#include <string>
#include <vector>

namespace tessera {

// The command that puts a PNG from standard input on the clipboard, or empty when there is
// none. Chosen once from the session's display variables and PATH.
std::vector<std::string> imageCopyCommand();

class DesktopClipboard final : public Clipboard {
public:
    DesktopClipboard() : imageCommand_(imageCopyCommand()) {}
    bool setText(const std::string& text) override;
    std::string text() override;
    bool canCopyImage() const override { return !imageCommand_.empty(); }
    bool setImagePng(std::span<const std::uint8_t> png) override;

private:
    std::vector<std::string> imageCommand_;
};

} // namespace tessera
