#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The layouts of the windows before a level: the pre-level window with its goals, start boosters,
// ruler place and play button, the start-booster purchase and new-start-booster windows and the
// need-more-stars window. None for any other resource name.
std::optional<Value> preLevelLayout(const std::string& resourceName);

} // namespace wsp::layouts
