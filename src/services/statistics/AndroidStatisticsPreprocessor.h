#pragma once

#include <string>
#include <string_view>

#include "services/statistics/MobileStatisticsPreprocessor.h"

namespace wsp {

class AndroidDeviceInfo;

// The phone build's preprocessor: after the start of its parents it reports the device's build
// properties once, as an "android_device_info" record, or an "error" record when the file cannot
// be read. On other platforms nothing is read and nothing is sent, unless a reader is handed in
// (tests do, over a fixture file).
class AndroidStatisticsPreprocessor : public MobileStatisticsPreprocessor {
public:
    static constexpr std::string_view LOG_NAME = "AndroidStatisticsPreprocessor";

    using MobileStatisticsPreprocessor::MobileStatisticsPreprocessor;

    void init() override;
    // Reads and reports through this reader now, whatever the platform.
    void reportDevice(AndroidDeviceInfo& reader);
    std::string_view logName() const { return LOG_NAME; }

    static Value deviceRecord(AndroidDeviceInfo& reader);
    static Value failureRecord();
};

} // namespace wsp
