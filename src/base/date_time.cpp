/*
 * Converts between a count of milliseconds since the start of 1970 and calendar fields, and reads
 * and writes the ISO text form. Everything goes through a whole number of days plus a rest within
 * the day, with divisions that round down so dates before 1970 work too. fromCivil accepts fields
 * outside their range and carries them over, while parseIso refuses them before it calls
 * fromCivil.
 */
#include "base/date_time.h"

#include <cstdio>

namespace tessera {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last,
    // where it cannot shift the other months.
    y -= m <= 2;
    // The calendar repeats every 400 years, or 146097 days. Subtracting 399 first makes negative
    // years round down, so `yoe` stays in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the year counted from 1 March, which gives 0; 1 April gives (153 + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. The last day of an era, 146096,
    // becomes 145999 and gives year 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February, and the year below goes
    // up by one for them.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Plain division rounds toward zero, so one is taken off when the signs differ and a remainder is
// left: -1 over a day gives -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// A fixed-width field of digits only: from_chars alone would take a sign.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t width) {
    if (at + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

LocalDateTime LocalDateTime::fromCivil(const CivilTime& c) {
    // Months are counted from year 0 so that they carry over: month 13 of 2025 is 24312, which is
    // January 2026, and month 0 of 2026 is December 2025.
    const std::int64_t months = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1);
    const std::int64_t year = floorDiv(months, 12);
    const int month = static_cast<int>(months - year * 12) + 1;
    // The day is added to the first of the month, so day 32 of January becomes 1 February.
    const std::int64_t days = daysFromCivil(year, month, 1) + (c.day - 1);
    return LocalDateTime(days * kDay + c.hour * kHour + c.minute * kMinute + c.second * kSecond + c.millisecond);
}

CivilTime LocalDateTime::civil() const {
    CivilTime c;
    const std::int64_t days = floorDiv(ms_, kDay);
    // Never negative, because the day was rounded down: -1 ms is day -1 with 86399999 ms left, or
    // 23:59:59.999 on 1969-12-31.
    std::int64_t rest = ms_ - days * kDay;
    civilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / kHour);
    rest %= kHour;
    c.minute = static_cast<int>(rest / kMinute);
    rest %= kMinute;
    c.second = static_cast<int>(rest / kSecond);
    c.millisecond = static_cast<int>(rest % kSecond);
    return c;
}

LocalDateTime LocalDateTime::date() const { return LocalDateTime(floorDiv(ms_, kDay) * kDay); }

std::string LocalDateTime::isoText() const {
    const CivilTime c = civil();
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return text;
}

std::optional<LocalDateTime> LocalDateTime::parseIso(std::string_view text) {
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != 'd' && text[i] != kShape[i]) return std::nullopt;
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The month is tested first because daysInMonth uses it as an array index. 2023-02-29 fails
    // here and 2024-02-29 passes.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return fromCivil({*year, *month, *day, *hour, *minute, *second, 0});
}

} // namespace tessera
