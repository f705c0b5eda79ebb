#pragma once

#include <string>
#include <string_view>

#include "platform/events/EventDispatcher.h"
#include "services/statistics/AndroidDeviceProperties.h"

namespace wsp {

// Reads the system's build property file into the property table and announces the outcome.
// Lines that are empty or hold a "#" anywhere are skipped; in any other line the first property
// (in table order) whose key occurs takes the text between the line's first "=" and the next
// (or the end), and a later line overwrites an earlier value. Keys match as patterns, each "."
// any character. The file is a parameter so the parser runs on fixtures; this build runs on no
// phone, so `isSupported` is false and the preprocessor never reads a file of its own.
class AndroidDeviceInfo : public EventDispatcher {
public:
    static constexpr const char* PROP_FILE_ON_DEVICE = "/system/build.prop";

    explicit AndroidDeviceInfo(std::string file = PROP_FILE_ON_DEVICE) : _file(std::move(file)) {}

    static bool isSupported() { return false; }

    // Synchronous: "propertiesParsed" when done, "parsedFail" when the file cannot be read.
    void parse();
    // The parsing of a text already read.
    void parseText(std::string_view text);

    AndroidDeviceProperties& properties() { return _properties; }

private:
    std::string _file;
    AndroidDeviceProperties _properties;
};

} // namespace wsp
