#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The scenario overlay, the movie window and the decor choice window. None for any other name.
std::optional<Value> cinemaLayout(const std::string& resourceName);

} // namespace wsp::layouts
