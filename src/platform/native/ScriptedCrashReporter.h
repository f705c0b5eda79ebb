#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/native/CrashReportingService.h"

namespace wsp {

// A crash reporter that tests read back: every call in order; the test crash is only counted.
class ScriptedCrashReporter : public CrashReportingService {
public:
    void logEvent(const std::string& name) override { calls.push_back("event " + name); }
    void setUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("property " + name + "=" + value);
        properties[name] = value;
    }
    void setUserId(const std::string& id) override { calls.push_back("user " + id); }
    void recordError(const Value& error) override { calls.push_back("error " + error.toJson()); }
    void log(const std::string& line) override { calls.push_back("log " + line); }
    void crash() override { calls.push_back("crash"); }

    std::vector<std::string> calls;
    std::map<std::string, std::string> properties;
};

} // namespace wsp
