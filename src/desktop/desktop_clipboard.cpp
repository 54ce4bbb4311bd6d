/*
 * Text goes through SDL in both directions, while a picture is piped as PNG bytes into a helper
 * program whose command the object keeps from its construction. A write that SDL or the helper
 * fails is logged and answered with false.
 */
#include "desktop/desktop_clipboard.h"

#include "base/log.h"
#include "desktop/child_process.h"

#include <SDL.h>

#include <cstdlib>

namespace tessera {

std::vector<std::string> imageCopyCommand() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    // Wayland is tried first because such a session often sets DISPLAY too, for X11 programs. A
    // variable that is set but empty counts as unset.
    if (wayland && *wayland && !findOnPath("wl-copy").empty()) return {"wl-copy", "--type", "image/png"};
    if (x11 && *x11 && !findOnPath("xclip").empty()) return {"xclip", "-selection", "clipboard", "-t", "image/png", "-i"};
    return {};
}

bool DesktopClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    logLine(std::string("clipboard: ") + SDL_GetError());
    return false;
}

std::string DesktopClipboard::text() {
    char* held = SDL_GetClipboardText(); // "" when empty, never null
    // SDL allocated the string, so it is copied before SDL_free() releases it.
    std::string copy = held ? held : "";
    SDL_free(held);
    return copy;
}

bool DesktopClipboard::setImagePng(std::span<const std::uint8_t> png) {
    if (imageCommand_.empty() || png.empty()) return false;
    const ProgramRun run = runProgram(imageCommand_, png, false);
    if (run.exitCode == 0) return true;
    logLine("clipboard: " + imageCommand_[0] + " could not take the picture");
    return false;
}

} // namespace tessera
