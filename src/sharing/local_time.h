#pragma once
// Local date and time for the names of saved pictures and captures.
#include "platform/clock.h"

#include <ctime>
#include <string>

namespace tessera {

// The clock's time now, as the fields strftime takes.
std::tm localNow(const Clock& clock);
// strftime with a format of fixed-width fields.
std::string formatTime(const std::tm& local, const char* format);

} // namespace tessera
