#include "rewards/stored_time.h"

#include "base/log.h"

#include <cstdio>
#include <set>
#include <utility>

namespace tessera {

LocalDateTime readStoredTime(const Preferences& prefs, const std::string& key, LocalDateTime fallback) {
    if (!prefs.hasKey(key)) return fallback;
    const std::string text = prefs.getString(key);
    if (const auto time = LocalDateTime::parseIso(text)) return *time;
    // Read every frame by some callers: say it once per key and text.
    static std::set<std::pair<std::string, std::string>> reported;
    if (reported.emplace(key, text).second)
        logLine("store: \"" + key + "\" holds \"" + text + "\", which is not a local time; reading it as unset");
    return fallback;
}

void writeStoredTime(Preferences& prefs, const std::string& key, LocalDateTime time) {
    prefs.setString(key, time.isoText());
}

std::string countdownText(std::int64_t milliseconds) {
    const std::int64_t seconds = milliseconds < 0 ? 0 : milliseconds / LocalDateTime::kSecond;
    const std::int64_t days = seconds / 86400;
    char text[48];
    const int h = static_cast<int>(seconds / 3600 % 24), m = static_cast<int>(seconds / 60 % 60),
              s = static_cast<int>(seconds % 60);
    if (days > 0)
        std::snprintf(text, sizeof text, "%lld.%02d:%02d:%02d", static_cast<long long>(days), h, m, s);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return std::string(text).substr(0, 8);
}

} // namespace tessera
