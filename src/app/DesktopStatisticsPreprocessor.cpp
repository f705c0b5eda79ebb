/*
 * Each call becomes a small Value record that goes through send, the one gate: it passes the
 * record to the sink, or keeps it in _held while consent is not recorded.
 */
#include "app/DesktopStatisticsPreprocessor.h"

#include "platform/storage/KeyValueStore.h"

namespace wsp {

DesktopStatisticsPreprocessor::DesktopStatisticsPreprocessor(KeyValueStore& config, std::string userId, Sink sink)
    : _config(config), _userId(std::move(userId)), _sink(std::move(sink)) {}

// Only a stored boolean true counts; an absent entry, a number or the text "true" reads as no
// consent.
bool DesktopStatisticsPreprocessor::consentRecorded() const {
    const Value& v = _config.get(CONSENT_KEY);
    return v.isBool() && v.asBool();
}

void DesktopStatisticsPreprocessor::loading(const std::string& mode) {
    send(Value::object({{"event_type", "loading"}, {"str1", mode}}));
}

void DesktopStatisticsPreprocessor::sendGDPREvent(const std::string& mode) {
    const std::string mark = "gdpr_event_" + mode;
    if (_config.contains(mark)) return;
    _config.set(mark, true);
    _config.flush();
    send(Value::object({{"event_type", "gdpr"}, {"str1", mode}}));
}

void DesktopStatisticsPreprocessor::enter() { send(Value::object({{"event_type", "enter"}})); }

void DesktopStatisticsPreprocessor::extra(Value record) { send(std::move(record)); }

void DesktopStatisticsPreprocessor::consentGiven() {
    if (!consentRecorded()) return;
    std::vector<Value> held;
    // The list is emptied before sending, so a record that send holds again is appended to _held
    // and not to the vector being walked.
    held.swap(_held);
    for (Value& record : held) send(std::move(record));
}

void DesktopStatisticsPreprocessor::send(Value record) {
    if (!consentRecorded()) {
        _held.push_back(std::move(record));
        return;
    }
    if (_sink) _sink(record);
}

} // namespace wsp
