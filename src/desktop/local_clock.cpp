/*
 * Takes one reading of the system clock and splits it into local calendar fields and milliseconds,
 * so the two always belong together.
 */
#include "desktop/local_clock.h"

#include <chrono>
#include <ctime>

namespace tessera {

LocalDateTime LocalClock::now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // 1234567 ms gives 1234 s here and 567 ms below.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local); // the zone's rules, daylight saving included
    return LocalDateTime::fromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                     local.tm_sec, static_cast<int>(ms % 1000)});
}

} // namespace tessera
