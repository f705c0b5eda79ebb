#pragma once

#include <functional>
#include <string>

#include "platform/native/AppEventsJournal.h"
#include "platform/native/CrashReportingService.h"

namespace wsp {

// The desktop's crash reporter: events, the user property, errors with the user number and log
// lines go to the storage folder's journal; the test crash aborts the process, as the real
// reporter's does, so the system's core handling takes over.
class LocalCrashReporter : public CrashReportingService {
public:
    explicit LocalCrashReporter(AppEventsJournal& journal, std::function<double()> nowMs = {})
        : _journal(journal), _nowMs(std::move(nowMs)) {}

    void logEvent(const std::string& name) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void setUserId(const std::string& id) override { _userId = id; }
    void recordError(const Value& error) override;
    void log(const std::string& line) override;
    [[noreturn]] void crash() override;

private:
    void write(Value record);

    AppEventsJournal& _journal;
    std::function<double()> _nowMs;
    std::string _userId;
};

} // namespace wsp
