#pragma once

#include <string>
#include <vector>

#include "services/segmentation/IResultData.h"

namespace wsp {

// The "events" category's result: a cash multiplier for the timed events the segment lists
// ("ids", idents joined by ","; compared exactly).
class EventsResultData : public IResultData {
public:
    // Throws std::invalid_argument when the record has no "ids".
    void readExternal(const Value& source) override;
    void init(SegmentationContext&) override {}

    // The return value as a number for a listed event (NaN for a text that is no number), else -1.
    double getMultiplier(const std::string& eventID) const;

    std::vector<std::string> events;
};

} // namespace wsp
