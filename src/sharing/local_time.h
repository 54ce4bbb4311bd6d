#pragma once
// Local date and time for the names of saved pictures and captures.
#include <ctime>
#include <string>

namespace tessera {

std::tm localNow();
// strftime with a format of fixed-width fields.
std::string formatTime(const std::tm& local, const char* format);

} // namespace tessera
