#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The service windows' layouts: the background under a level, the character's anchor, the
// loading overlay and the hard-update prize window; none for any other name.
std::optional<Value> serviceWindowLayout(const std::string& name);

} // namespace wsp::layouts
