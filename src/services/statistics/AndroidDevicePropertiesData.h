#pragma once

#include <optional>
#include <string>

namespace wsp {

// One device property of the build property file: the key searched for, its name in the report
// and the value found (none until found).
class AndroidDevicePropertiesData {
public:
    AndroidDevicePropertiesData(std::string configKey, std::string label)
        : _configKey(std::move(configKey)), _label(std::move(label)) {}

    const std::string& configKey() const { return _configKey; }
    void configKey(std::string key) { _configKey = std::move(key); }
    const std::string& label() const { return _label; }
    void label(std::string label) { _label = std::move(label); }
    const std::optional<std::string>& value() const { return _value; }
    void value(std::optional<std::string> value) { _value = std::move(value); }

private:
    std::string _configKey;
    std::string _label;
    std::optional<std::string> _value;
};

} // namespace wsp
