#pragma once
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/filters/FilterError.h"

namespace wsp::filter_checks {

// The range check every filter setting goes through, so messages read alike.
inline double inRange(const char* filter, const char* setting, double value, double lo, double hi) {
    if (!std::isfinite(value) || value < lo || value > hi) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", lo, hi);
        throw FilterError(std::string(filter) + " filter: \"" + setting + "\" must be a number from " + range);
    }
    return value;
}

} // namespace wsp::filter_checks
