#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wsp {

class ILocalization;

double hoursToMilliseconds(double hours);
// Multiplies by the double nearest to 1 / 3600000, as the saved timings were computed.
double millisecondsToHours(double milliseconds);

// Countdown texts. The unit texts come from the text lookup: "timer_days_short",
// "timer_hours_short", "timer_minutes_short" and "timer_days" (the day count as its value).
class TimeUtil {
public:
    static double hoursToMillisecond(double value) { return value * 60 * 60 * 1000; }
    // "0" before a text of one character.
    static std::string normalizeString(std::string_view text);
    // m:ss as "mm:ss", with hours "hh:mm:ss", with days "d<days text> hh:mm:ss".
    static std::string formatMinSecTimer(std::int32_t seconds, const ILocalization& localization);
    // One unit only: whole days, else whole hours, else whole minutes, each followed by its text.
    static std::string formatUnlimValueToTime(std::int32_t milliseconds, const ILocalization& localization);
    // From one day on, the days text with the rounded day count; below it formatMinSecTimer.
    static std::string formatDaysOrHourMinSecTimer(std::int32_t seconds, const ILocalization& localization);
};

} // namespace wsp
