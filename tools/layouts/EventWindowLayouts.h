#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The ruler, safe and level-cap event windows and the ruler's two controls (the gauge and its
// stage mark). None for any other resource name.
std::optional<Value> eventWindowLayout(const std::string& resourceName);

} // namespace wsp::layouts
