#pragma once

#include <string_view>

#include "platform/core/Value.h"

namespace wsp {

// Where the data classes send their analytics records; the statistics service implements it.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    // An error event: its name and a small record of details.
    virtual void sendError(std::string_view name, const Value& details) = 0;
};

} // namespace wsp
