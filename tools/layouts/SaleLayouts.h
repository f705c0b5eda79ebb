#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The sales' layouts: the map buttons of every sale key, stacked down the left edge under the
// stars counter. None for any other resource name.
std::optional<Value> saleLayout(const std::string& resourceName);

} // namespace wsp::layouts
