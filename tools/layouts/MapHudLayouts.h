#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The map HUD's and the service windows' layouts: the lives and cash counters, the settings
// button, the play button and the stars counter along the map's edges, the settings window, the
// in-level settings panel and the coming-soon window. None for any other resource name.
std::optional<Value> mapHudLayout(const std::string& resourceName);

} // namespace wsp::layouts
