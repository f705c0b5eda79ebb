#pragma once

#include <string>

namespace wsp {

// What start-up needs of the analytics preprocessor: the install's user id (which also picks the
// split group) and the "loading" record of each start-up step. The analytics layer implements
// it; until then the application hands in a minimal one.
class IStatisticsPreprocessor {
public:
    virtual ~IStatisticsPreprocessor() = default;
    virtual std::string getUID() = 0;
    virtual void loading(const std::string& mode) = 0;
};

} // namespace wsp
