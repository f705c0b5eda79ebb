#pragma once

namespace wsp {

// The two outcomes of reading the build property file.
struct AndroidDeviceInfoEvent {
    AndroidDeviceInfoEvent() = delete;
    static constexpr char PROPERTIES_PARSED[] = "propertiesParsed";
    static constexpr char PARSED_FAIL[] = "parsedFail";
};

} // namespace wsp
