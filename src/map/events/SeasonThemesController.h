#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"

namespace wsp {

class SeasonThemePrototype;

// Which season themes are on today, for the themed variants of the event maps. The calendar date
// is the server-based real time in the device's time zone; the list is worked out again at most
// once an hour of the game clock, and not while reads follow one another within a second.
//
// The day test takes both days into account when a theme starts and ends in the same month, and
// a start day after the end day there is a window over the turn of the year, as one across months
// is (a theme from 1 to 15 December is over on the 16th).
class SeasonThemesController : public BaseController {
public:
    static constexpr std::string_view LOG_NAME = "SeasonThemesController";
    static constexpr double UPDATE_RATE = 3600000;
    static constexpr double MIN_UPDATE_DELAY = 1000;

    struct CalendarDay {
        std::int32_t month = 1; // 1 to 12
        std::int32_t day = 1;   // of the month
    };
    using Themes = std::vector<std::shared_ptr<SeasonThemePrototype>>;

    struct Services {
        // The game clock, ms.
        std::function<double()> serverTime;
        // The server-based time the date is taken from, ms since the epoch.
        std::function<double()> realServerTime;
        // The configuration's themes, in order.
        std::function<const Themes*()> themes;
        // Milliseconds since the epoch as a local calendar day; the device's zone when empty.
        std::function<CalendarDay(double)> localDay;
    };

    SeasonThemesController(IBaseController* parent, Services services);

    // Theme idents in configuration order.
    const std::vector<std::string>& activeThemes();

    static bool isActive(const SeasonThemePrototype& theme, CalendarDay day);
    static CalendarDay deviceLocalDay(double ms);
    std::string_view logName() const { return LOG_NAME; }

private:
    void compute(double now);

    Services _s;
    bool _computed = false;
    double _lastComputation = 0;
    double _lastRead = 0;
    std::vector<std::string> _active;
};

} // namespace wsp
