#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The level screen's own layouts: the goals and moves panel in both orientations, the goal tile,
// the start splash and its card, the booster bar, its button and hint card, the exit alert, the
// hints window and the pre-level window's start-booster tile. None for any other resource name.
std::optional<Value> hudLayout(const std::string& resourceName);

} // namespace wsp::layouts
