/*
 * Keeps a cached list of the themes whose yearly date range contains today. activeThemes decides
 * whether the cache is stale, compute refills it, and isActive tests one theme against a month and
 * day.
 */
#include "map/events/SeasonThemesController.h"

#include <cmath>
#include <ctime>

#include "data/SeasonThemePrototype.h"

namespace wsp {

SeasonThemesController::SeasonThemesController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {}

// Both delays must have passed, and each read restarts the first, so a run of closely spaced reads
// keeps one list. The returned reference is to the cache itself, which a later call may refill.
const std::vector<std::string>& SeasonThemesController::activeThemes() {
    const double now = _s.serverTime ? _s.serverTime() : 0.0;
    if (!_computed || (now - _lastRead > MIN_UPDATE_DELAY && now - _lastComputation > UPDATE_RATE)) compute(now);
    _lastRead = now;
    return _active;
}

void SeasonThemesController::compute(double now) {
    _computed = true;
    _lastComputation = now;
    // Cleared before the themes are fetched, so a missing set leaves an empty list, which is
    // cached like any other.
    _active.clear();
    const Themes* themes = _s.themes ? _s.themes() : nullptr;
    if (themes == nullptr) return;
    const double real = _s.realServerTime ? _s.realServerTime() : now;
    const CalendarDay day = _s.localDay ? _s.localDay(real) : deviceLocalDay(real);
    for (const auto& theme : *themes) {
        if (theme && theme->getIdent() && isActive(*theme, day)) _active.push_back(*theme->getIdent());
    }
}

bool SeasonThemesController::isActive(const SeasonThemePrototype& theme, CalendarDay day) {
    const std::int32_t startMonth = theme.getStartMonth();
    const std::int32_t endMonth = theme.getEndMonth();
    const std::int32_t startDay = theme.getStartDay();
    const std::int32_t endDay = theme.getEndDay();
    if (startMonth == endMonth) {
        if (startDay <= endDay) return day.month == startMonth && day.day >= startDay && day.day <= endDay;
        // Round the year: everything but the gap inside that month.
        return day.month != startMonth || day.day >= startDay || day.day <= endDay;
    }
    // A start month after the end month wraps over New Year. For 20 December to 10 January, months
    // 12 and 1 pass; 25 December is then active and 11 January is not.
    const bool month = startMonth < endMonth ? day.month >= startMonth && day.month <= endMonth
                                             : day.month >= startMonth || day.month <= endMonth;
    if (!month) return false;
    if (day.month == startMonth) return day.day >= startDay;
    if (day.month == endMonth) return day.day <= endDay;
    return true;
}

SeasonThemesController::CalendarDay SeasonThemesController::deviceLocalDay(double ms) {
    // A clock far outside any calendar reads as the epoch rather than overflowing.
    const double whole = std::floor(ms / 1000.0);
    const std::time_t seconds = std::isfinite(whole) && std::fabs(whole) < 1e12 ? static_cast<std::time_t>(whole) : 0;
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};
    // tm_mon counts from 0, while the themes' months are compared with January as 1.
    return {local.tm_mon + 1, local.tm_mday};
}

} // namespace wsp
