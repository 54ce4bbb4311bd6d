#pragma once
// A clock that stands still until it is set or moved: tests move it by hand, scripted
// runs move it with every frame.
#include "platform/clock.h"

#include <cmath>
#include <cstdint>

namespace tessera {

class ScriptedClock final : public Clock {
public:
    // A fixed midday, so a run that never sets the clock still sees one steady day.
    static constexpr CivilTime kStart{2026, 6, 15, 12, 0, 0, 0};

    ScriptedClock() : now_(LocalDateTime::fromCivil(kStart)) {}
    explicit ScriptedClock(LocalDateTime start) : now_(start) {}

    LocalDateTime now() const override { return now_; }
    void set(LocalDateTime time) {
        now_ = time;
        carry_ = 0;
    }
    void set(const CivilTime& time) { set(LocalDateTime::fromCivil(time)); }
    // Frames of 1/60 s are not whole milliseconds: the parts left over add up.
    void advanceSeconds(double seconds) {
        const double ms = carry_ + seconds * 1000.0;
        const auto whole = static_cast<std::int64_t>(std::floor(ms));
        carry_ = ms - static_cast<double>(whole);
        now_ = now_.addMilliseconds(whole);
    }
    void advanceDays(int days) { now_ = now_.addDays(days); }

private:
    LocalDateTime now_;
    double carry_ = 0;
};

} // namespace tessera
