#pragma once

#include <string>

#include "platform/core/Value.h"

namespace wsp {

// The crash-reporting and analytics service: named events, a user property, the user identifier
// errors are recorded under, caught errors, log lines and the test crash.
class CrashReportingService {
public:
    virtual ~CrashReportingService() = default;
    virtual void logEvent(const std::string& name) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void setUserId(const std::string& id) = 0;
    virtual void recordError(const Value& error) = 0;
    virtual void log(const std::string& line) = 0;
    virtual void crash() = 0;
};

} // namespace wsp
