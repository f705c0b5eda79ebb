#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The thematic and puzzle sale windows' layouts (one per theme key, all alike but for the title)
// and the product and reward-tile controls they load from the shared assets. None for any other
// name.
std::optional<Value> thematicSaleLayout(const std::string& resourceName);
// The controls under the shared assets' "layouts/" folder, by layout name.
std::vector<std::pair<std::string, Value>> thematicSaleShareLayouts();

} // namespace wsp::layouts
