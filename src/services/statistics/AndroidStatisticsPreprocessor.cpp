/*
 * Runs a device info reader and turns its outcome into a single extra record. The listeners only
 * note which event came; the record is built after parse has returned, from the table the reader
 * has filled.
 */
#include "services/statistics/AndroidStatisticsPreprocessor.h"

#include "services/statistics/AndroidDeviceInfo.h"
#include "services/statistics/AndroidDeviceInfoEvent.h"

namespace wsp {

namespace {

// Fills the numbered slots, counted from 1, and the common fields with neutral values, so callers
// overwrite only what they know.
Value emptyExtra(const char* eventType) {
    Value record = Value::object({{"event_type", eventType}});
    for (int i = 1; i <= StatisticsPreprocessor::STR_SLOTS; ++i) record.set("str" + std::to_string(i), "");
    for (int i = 1; i <= StatisticsPreprocessor::INT_SLOTS; ++i) record.set("int" + std::to_string(i), 0);
    for (const char* zero : {"completed_levels_count", "cash", "ltv", "time_of_poor", "sale_status"}) record.set(zero, 0);
    record.set("level_key", "");
    return record;
}

} // namespace

void AndroidStatisticsPreprocessor::init() {
    MobileStatisticsPreprocessor::init();
    if (!AndroidDeviceInfo::isSupported()) return;
    AndroidDeviceInfo reader;
    reportDevice(reader);
}

Value AndroidStatisticsPreprocessor::deviceRecord(AndroidDeviceInfo& reader) {
    Value record = emptyExtra("android_device_info");
    const auto& properties = reader.properties().DEVICE_PROPERTIES();
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const auto& p = properties[i];
        // Slots count from 1 and the table from 0. A property that was not found still takes its
        // slot, as in "OS_NAME - null".
        record.set("str" + std::to_string(i + 1), p.label() + " - " + p.value().value_or("null"));
    }
    return record;
}

Value AndroidStatisticsPreprocessor::failureRecord() {
    Value record = emptyExtra("error");
    record.set("str15", "Parse build.prop fail");
    return record;
}

void AndroidStatisticsPreprocessor::reportDevice(AndroidDeviceInfo& reader) {
    bool parsed = false, failed = false;
    // Both lambdas hold references to local variables, so they have to be removed again before
    // this method returns.
    const ListenerId ok = reader.addEventListener(AndroidDeviceInfoEvent::PROPERTIES_PARSED, [&](const Event&) { parsed = true; });
    const ListenerId fail = reader.addEventListener(AndroidDeviceInfoEvent::PARSED_FAIL, [&](const Event&) { failed = true; });
    reader.parse();
    reader.removeEventListener(AndroidDeviceInfoEvent::PROPERTIES_PARSED, ok);
    reader.removeEventListener(AndroidDeviceInfoEvent::PARSED_FAIL, fail);
    if (parsed) {
        extra(deviceRecord(reader));
    } else if (failed) {
        extra(failureRecord());
    }
}

} // namespace wsp
