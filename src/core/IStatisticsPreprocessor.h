#pragma once

#include <string>

#include "platform/core/Value.h"

namespace wsp {

// What the game needs of the analytics preprocessor: the install's user id (which also picks the
// split group), the "loading" record of each start-up step and the flat "extra" records. The analytics layer implements
// it; until then the application hands in a minimal one.
class IStatisticsPreprocessor {
public:
    virtual ~IStatisticsPreprocessor() = default;
    virtual std::string getUID() = 0;
    virtual void loading(const std::string& mode) = 0;
    // A flat "extra" record; a preprocessor that sends none drops it.
    virtual void extra(Value /*record*/) {}
};

} // namespace wsp
