/*
 * Turns each report into a record marked with its kind and passes it through write, which appends
 * it to the journal.
 */
#include "platform/native/LocalCrashReporter.h"

#include <cstdlib>

namespace wsp {

void LocalCrashReporter::write(Value record) {
    // Without a clock the record has no "time" at all.
    if (_nowMs) record.set("time", _nowMs());
    _journal.append(record);
}

void LocalCrashReporter::logEvent(const std::string& name) {
    write(Value::object({{"service", "crash_reporter"}, {"kind", "event"}, {"name", name}}));
}

void LocalCrashReporter::setUserProperty(const std::string& name, const std::string& value) {
    write(Value::object({{"service", "crash_reporter"}, {"kind", "user_property"}, {"name", name}, {"value", value}}));
}

// Only errors carry the user id, which is empty until setUserId is called.
void LocalCrashReporter::recordError(const Value& error) {
    write(Value::object({{"service", "crash_reporter"}, {"kind", "error"}, {"user", _userId}, {"error", error}}));
}

void LocalCrashReporter::log(const std::string& line) {
    write(Value::object({{"service", "crash_reporter"}, {"kind", "log"}, {"line", line}}));
}

// abort raises SIGABRT without unwinding, so no destructors run.
void LocalCrashReporter::crash() { std::abort(); }

} // namespace wsp
