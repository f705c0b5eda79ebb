#pragma once

#include <optional>
#include <string_view>

#include "platform/geom/Rectangle.h"

namespace wsp {

// PLACEHOLDER places of the map HUD's stand-ins (the lives counter, the cash counter and the
// settings button) until the store's counters and the settings button exist: the top row, where
// their own will stand, right of the stars counter and above the events panel, which begins
// below the counters. From the right edge: the lives in the corner where an event map's lives
// stand, the cash beside them, the settings button beside the cash. A narrow stage shrinks the
// three alike so the row still ends right of the stars.
class PlaceholderHudPlaces {
public:
    static constexpr double TOP = 16;
    static constexpr double HEIGHT = 36;
    static constexpr double MARGIN = 12;
    static constexpr double GAP = 8;
    static constexpr double LIVES_WIDTH = 170;
    static constexpr double CASH_WIDTH = 160;
    static constexpr double SETTINGS_WIDTH = 155;
    // Where the row may begin: right of the stars counter.
    static constexpr double ROW_START = 170;

    // The stage rectangle of the named stand-in; none for a component that is not one of them.
    static std::optional<Rectangle> place(std::string_view componentName, double stageWidth);
};

} // namespace wsp
