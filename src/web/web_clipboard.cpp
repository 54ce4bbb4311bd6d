/*
 * Hands text and PNG bytes to the page's clipboard through small JavaScript functions. A true
 * result means the write was handed over, not that it succeeded.
 */
#include "web/web_clipboard.h"

#include <emscripten.h>

namespace tessera {
namespace {

// clang-format off
EM_JS(int, pageCopyText, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch((e) => console.warn("tessera: clipboard refused", e));
    return 1;
});

EM_JS(int, pageCanCopyImage, (), {
    return (typeof ClipboardItem !== "undefined" && navigator.clipboard && navigator.clipboard.write) ? 1 : 0;
});

// slice copies the bytes out of the program's memory, so the caller's buffer need not outlive this
// call although the write ends later.
EM_JS(void, pageCopyPng, (const std::uint8_t* bytes, int length), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: "image/png"});
    navigator.clipboard.write([new ClipboardItem({"image/png": blob})])
        .catch((e) => console.warn("tessera: clipboard refused the picture", e));
});
// clang-format on

} // namespace

// The browser answers later; a refusal then only reaches the console.
bool WebClipboard::setText(const std::string& text) {
    // last_ changes only after the page took the text, so a false result leaves text() at the
    // previous copy.
    if (!pageCopyText(text.c_str())) return false;
    last_ = text;
    return true;
}

bool WebClipboard::canCopyImage() const { return pageCanCopyImage() != 0; }

bool WebClipboard::setImagePng(std::span<const std::uint8_t> png) {
    if (png.empty() || !canCopyImage()) return false;
    pageCopyPng(png.data(), static_cast<int>(png.size()));
    return true;
}

} // namespace tessera
