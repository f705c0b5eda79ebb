#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The rewarded videos' layouts: the map's video button at the lower left and the window that says
// a video did not start. None for any other resource name.
std::optional<Value> videoAdLayout(const std::string& resourceName);

} // namespace wsp::layouts
