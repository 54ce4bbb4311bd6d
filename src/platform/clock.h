#pragma once
// The local date and time now, as the device's wall clock shows it in its own time zone.
// The game reads the time only through this, so tests and scripts can set and move it.
#include "base/date_time.h"

namespace tessera {

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

} // namespace tessera
