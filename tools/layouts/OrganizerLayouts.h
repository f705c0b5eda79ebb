#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The organizer book's layouts: the book in both orientations, its quests and characters tabs
// and their rows' controls. None for any other resource name.
std::optional<Value> organizerLayout(const std::string& resourceName);

} // namespace wsp::layouts
