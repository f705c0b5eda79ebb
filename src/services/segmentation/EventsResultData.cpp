/*
 * Reads the list of event idents a segment applies to and turns its return value into a multiplier
 * for them.
 */
#include "services/segmentation/EventsResultData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "core/Logger.h"
#include "services/segmentation/SegmentSplit.h"

namespace wsp {

void EventsResultData::readExternal(const Value& source) {
    // Stores the return value that getMultiplier later converts.
    IResultData::readExternal(source);
    events.clear();
    const Value& list = source["ids"];
    if (!list.isString()) {
        log("EventsResultData", "***WARNING :: SEGMENTATION :: an events segment without \"ids\"");
        throw std::invalid_argument("an events segment without \"ids\"");
    }
    events = splitAtCommas(list.asString());
}

double EventsResultData::getMultiplier(const std::string& eventID) const {
    // Tested first, so an unlisted event gives -1 whatever the return value is.
    if (std::find(events.begin(), events.end(), eventID) == events.end()) return -1;
    if (target.isNumber()) return target.asNumber();
    if (target.isString()) {
        const std::string& text = target.asString();
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        // The whole text must be a finite number: "1.5" gives 1.5, but "1.5x" stops at the x and
        // "1e999" overflows, so both end as NaN.
        if (!text.empty() && end != nullptr && *end == '\0' && std::isfinite(number)) return number;
    }
    // NaN equals nothing, itself included, so callers need std::isnan to detect it.
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace wsp
