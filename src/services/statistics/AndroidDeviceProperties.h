#pragma once

#include <vector>

#include "services/statistics/AndroidDevicePropertiesData.h"

namespace wsp {

// The fifteen reported device properties, in the order of the search and of the report. One
// table per reader rather than a class-wide one, so two readers never share values.
class AndroidDeviceProperties {
public:
    AndroidDeviceProperties();

    std::vector<AndroidDevicePropertiesData>& DEVICE_PROPERTIES() { return _properties; }
    const std::vector<AndroidDevicePropertiesData>& DEVICE_PROPERTIES() const { return _properties; }

private:
    std::vector<AndroidDevicePropertiesData> _properties;
};

} // namespace wsp
