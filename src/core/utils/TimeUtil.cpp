/*
 * Converts between hours and milliseconds and builds countdown texts from whole seconds or
 * milliseconds. Integer division splits a time into units, single digits are padded, and the
 * localization supplies the unit texts. The day-or-timer form hands times under a day to the plain
 * timer.
 */
#include "core/utils/TimeUtil.h"

#include <cmath>

#include "platform/localization/ILocalization.h"

namespace wsp {

double hoursToMilliseconds(double hours) { return hours * 3600000; }

double millisecondsToHours(double milliseconds) { return milliseconds * 2.777777777777778e-7; }

std::string TimeUtil::normalizeString(std::string_view text) {
    return text.size() == 1 ? "0" + std::string(text) : std::string(text);
}

std::string TimeUtil::formatMinSecTimer(std::int32_t seconds, const ILocalization& localization) {
    const std::int32_t days = seconds / 86400;
    // These are total hours, days included; the days branch takes them off again. 90061 seconds
    // give 1 day and 25 hours, shown as 1 day and 01:01:01.
    const std::int32_t hours = seconds / 3600;
    const std::string minutes = normalizeString(std::to_string((seconds % 3600) / 60));
    const std::string secs = normalizeString(std::to_string(seconds % 60));
    if (days > 0) {
        return std::to_string(days) + localization.getLocalizedText("timer_days_short") + " " +
               normalizeString(std::to_string(hours - 24 * days)) + ":" + minutes + ":" + secs;
    }
    if (hours > 0) return normalizeString(std::to_string(hours)) + ":" + minutes + ":" + secs;
    return minutes + ":" + secs;
}

std::string TimeUtil::formatUnlimValueToTime(std::int32_t milliseconds, const ILocalization& localization) {
    // Units are cut, not rounded: 5400000 ms, an hour and a half, shows as 1 hour.
    const std::int32_t days = milliseconds / 86400000;
    if (days >= 1) return std::to_string(days) + localization.getLocalizedText("timer_days_short");
    const std::int32_t hours = milliseconds / 3600000;
    if (hours >= 1) return std::to_string(hours) + localization.getLocalizedText("timer_hours_short");
    return std::to_string(milliseconds / 60000) + localization.getLocalizedText("timer_minutes_short");
}

std::string TimeUtil::formatDaysOrHourMinSecTimer(std::int32_t seconds, const ILocalization& localization) {
    const double days = seconds / 86400.0;
    // Rounds to the nearest day, halves up: 35 hours show as 1 day, 36 hours as 2.
    if (days >= 1) return localization.getLocalizedText("timer_days", {std::floor(days + 0.5)});
    return formatMinSecTimer(seconds, localization);
}

} // namespace wsp
