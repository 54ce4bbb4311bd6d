#pragma once
// A local date and time as the wall clock shows it: no time zone, no daylight-saving
// jumps, so "a day later" is always 24 hours later and the days between two dates are
// whole. Counted in milliseconds from 1970-01-01 00:00:00 local.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

struct CivilTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class LocalDateTime {
public:
    static constexpr std::int64_t kSecond = 1000;
    static constexpr std::int64_t kMinute = 60 * kSecond;
    static constexpr std::int64_t kHour = 60 * kMinute;
    static constexpr std::int64_t kDay = 24 * kHour;

    constexpr LocalDateTime() = default;
    static constexpr LocalDateTime fromMilliseconds(std::int64_t ms) { return LocalDateTime(ms); }
    // Out-of-range fields carry over (month 13 is January of the next year).
    static LocalDateTime fromCivil(const CivilTime& civil);

    std::int64_t milliseconds() const { return ms_; }
    CivilTime civil() const;
    LocalDateTime date() const;       // the same day at midnight
    LocalDateTime addDays(std::int64_t days) const { return LocalDateTime(ms_ + days * kDay); }
    LocalDateTime addMilliseconds(std::int64_t ms) const { return LocalDateTime(ms_ + ms); }
    int dayOfMonth() const { return civil().day; }

    // "2026-12-24T22:00:00": the same text in every locale; milliseconds are left out.
    std::string isoText() const;
    // Exactly that form with a real date and time, or nothing.
    static std::optional<LocalDateTime> parseIso(std::string_view text);

    friend constexpr auto operator<=>(LocalDateTime, LocalDateTime) = default;
    friend constexpr std::int64_t operator-(LocalDateTime a, LocalDateTime b) { return a.ms_ - b.ms_; }

private:
    constexpr explicit LocalDateTime(std::int64_t ms) : ms_(ms) {}
    std::int64_t ms_ = 0;
};

} // namespace tessera
