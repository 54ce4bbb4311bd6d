/*
 * Converts the clock's civil time to std::tm and formats it.
 */
#include "sharing/local_time.h"

namespace tessera {

std::tm localNow(const Clock& clock) {
    const CivilTime now = clock.now().civil();
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2024 is 124 and 2.
    local.tm_year = now.year - 1900;
    local.tm_mon = now.month - 1;
    local.tm_mday = now.day;
    local.tm_hour = now.hour;
    local.tm_min = now.minute;
    local.tm_sec = now.second;
    return local;
}

std::string formatTime(const std::tm& local, const char* format) {
    char text[64];
    // strftime returns 0 when the result does not fit, giving an empty string.
    const std::size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

} // namespace tessera
