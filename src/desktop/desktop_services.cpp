/*
 * Answers the game's platform services with what a desktop offers: SDL opens links, analytics
 * calls become log lines, and the review calls report 1 to their callback before they return. A
 * package counts as installed when xdg-mime names a handler for its link scheme.
 */
#include "desktop/desktop_services.h"

#include "desktop/child_process.h"
#include "desktop/placeholder_video.h"
#include "base/log.h"

#include <SDL.h>

#include <sstream>

namespace tessera {

void DesktopSystem::openURL(const std::string& url) {
    logLine("link: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) logLine(std::string("link: cannot open: ") + SDL_GetError());
}

// The clip name is ignored: each call gives the caller its own new placeholder.
std::unique_ptr<VideoPlayer> DesktopSystem::createVideoPlayer(const std::string&) {
    return std::make_unique<PlaceholderVideo>();
}

void LogAnalytics::initialize() { logLine("analytics: started (events go to this log only)"); }

void LogAnalytics::designEvent(const std::string& text, std::optional<float> value) {
    std::ostringstream line;
    line << "analytics: design event \"" << text << '"';
    // A value of 0 is still printed; just a missing one is left out.
    if (value) line << " value " << *value;
    logLine(line.str());
}

void DesktopReview::requestReviewFlow(Done done) {
    logLine("review: no store on this desktop");
    if (done) done(1);
}

void DesktopReview::launchReviewFlow(Done done) {
    if (done) done(1);
}

const std::map<std::string, std::string>& LinkHandlerPackages::schemes() {
    static const std::map<std::string, std::string> known{
        {"com.android.vending", "market"}, {"com.google.market", "market"}, {"com.facebook.katana", "fb"}};
    return known;
}

bool LinkHandlerPackages::isInstalled(const std::string& packageId) {
    const auto it = schemes().find(packageId);
    if (it == schemes().end()) return false;
    const ProgramRun run = runProgram({"xdg-mime", "query", "default", "x-scheme-handler/" + it->second});
    // The query can succeed and print nothing when no handler is set, so exit code 0 is not
    // enough: the output must hold more than whitespace.
    const bool found = run.exitCode == 0 && run.output.find_first_not_of(" \t\r\n") != std::string::npos;
    return found;
}

} // namespace tessera
