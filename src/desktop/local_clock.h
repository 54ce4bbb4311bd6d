#pragma once
// The machine's local time, in the time zone the system is set to.
#include "platform/clock.h"

namespace tessera {

class LocalClock final : public Clock {
public:
    LocalDateTime now() const override;
};

} // namespace tessera
