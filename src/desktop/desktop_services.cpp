#include "desktop/desktop_services.h"

#include "desktop/placeholder_video.h"
#include "base/log.h"

#include <SDL.h>

#include <sstream>

namespace tessera {

void DesktopSystem::openURL(const std::string& url) {
    logLine("link: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) logLine(std::string("link: cannot open: ") + SDL_GetError());
}

std::unique_ptr<VideoPlayer> DesktopSystem::createVideoPlayer(const std::string&) {
    return std::make_unique<PlaceholderVideo>();
}

void LogAnalytics::initialize() { logLine("analytics: started (events go to this log only)"); }

void LogAnalytics::designEvent(const std::string& text, std::optional<float> value) {
    std::ostringstream line;
    line << "analytics: design event \"" << text << '"';
    if (value) line << " value " << *value;
    logLine(line.str());
}

} // namespace tessera
