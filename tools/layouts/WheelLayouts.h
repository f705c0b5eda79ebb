#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The wheel of fortune's layouts: its window, its map button and its odds window. None for any
// other resource name.
std::optional<Value> wheelLayout(const std::string& resourceName);

} // namespace wsp::layouts
