#pragma once
// The desktop's clipboard: text, and a PNG picture where the desktop has a tool for it.
#include <cstdint>
#include <span>
#include <string>

namespace tessera {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool setText(const std::string& text) = 0;   // false when the clipboard refused it
    virtual std::string text() = 0;                       // empty when none
    virtual bool canCopyImage() const = 0;                // false: the picture action is not offered
    virtual bool setImagePng(std::span<const std::uint8_t> png) = 0;
};

} // namespace tessera
