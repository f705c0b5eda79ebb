#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The sales' layouts: the map buttons of every sale key, stacked down the left edge under the
// stars counter. None for any other resource name.
std::optional<Value> saleLayout(const std::string& resourceName);
// The reward slots' control layout of the real-money sale window, written under the name a sale
// gives as its "controlIdent".
Value saleControlLayout(const std::string& name);

} // namespace wsp::layouts
