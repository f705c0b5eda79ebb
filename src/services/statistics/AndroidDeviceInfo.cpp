/*
 * Turns the text of a build property file into values in the property table and announces the
 * outcome with one event per run. The parse method reads the file and passes its text on to
 * parseText, which changes the table in place. Both steps end before parse returns, so a listener
 * has to be added before the call.
 */
#include "services/statistics/AndroidDeviceInfo.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "services/statistics/AndroidDeviceInfoEvent.h"
#include "platform/files/FileReader.h"

namespace wsp {

void AndroidDeviceInfo::parseText(std::string_view text) {
    std::vector<std::regex> keys;
    // One pattern per table entry: keys[i] belongs to properties[i] in the loop below.
    for (const auto& p : _properties.DEVICE_PROPERTIES()) keys.emplace_back(p.configKey());
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        if (line.empty() || line.find('#') != std::string::npos) continue;
        auto& properties = _properties.DEVICE_PROPERTIES();
        for (std::size_t i = 0; i < properties.size(); ++i) {
            if (!std::regex_search(line, keys[i])) continue;
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) {
                // A second "=" ends the value: "ro.product.model=A=B" stores "A".
                const std::size_t next = line.find('=', eq + 1);
                properties[i].value(line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1));
            }
            // The first matching key claims the line even when it has no "=" and nothing is
            // stored.
            break;
        }
    }
}

void AndroidDeviceInfo::parse() {
    std::string text;
    try {
        // A properties file of a few kilobytes.
        text = FileReader::readText(_file, 1024 * 1024);
    } catch (const std::exception&) {
        dispatchEventWith(AndroidDeviceInfoEvent::PARSED_FAIL);
        return;
    }
    try {
        parseText(text);
    } catch (const std::exception&) {
        dispatchEventWith(AndroidDeviceInfoEvent::PARSED_FAIL);
        return;
    }
    dispatchEventWith(AndroidDeviceInfoEvent::PROPERTIES_PARSED);
}

} // namespace wsp
