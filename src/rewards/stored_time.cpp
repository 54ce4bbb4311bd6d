/*
 * Saves local times as ISO text in the preference store and parses them back, and turns a span in
 * milliseconds into countdown text. The two store functions must agree on the form: readStoredTime
 * has to parse what writeStoredTime gets from isoText.
 */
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
    // Negative spans count as zero. 3725900 ms gives 3725 seconds: 1 hour, 62 % 60 = 2 minutes and
    // 5 seconds, so "01:02:05".
    const std::int64_t seconds = milliseconds < 0 ? 0 : milliseconds / LocalDateTime::kSecond;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

} // namespace tessera
