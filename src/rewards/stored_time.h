#pragma once
// Local dates and times in the preference store, and the countdown text of a time left.
#include "base/date_time.h"
#include "engine/preferences.h"

#include <cstdint>
#include <string>

namespace tessera {

// The stored text as a time. A key never written, or a text that is not a time (one
// written in another form, by hand or by an older build), reads as `fallback`; a text
// that cannot be read leaves one log line, not one per read.
LocalDateTime readStoredTime(const Preferences& prefs, const std::string& key, LocalDateTime fallback);
void writeStoredTime(Preferences& prefs, const std::string& key, LocalDateTime time);

// A time left as "hh:mm:ss", whole seconds rounded down. A day or more (the very moment of
// a claim, or a device clock set back) counts on in hours, "24:00:00", rather than
// showing a day count cut off mid-field.
std::string countdownText(std::int64_t milliseconds);

} // namespace tessera
