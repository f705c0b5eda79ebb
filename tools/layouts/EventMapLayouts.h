#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The layouts of the timed events' windows on the map: the start, end and help windows, the event
// lives counter and its get-lives window, the events panel, its button control and the event
// map's buttons. None for any other resource name.
std::optional<Value> eventMapLayout(const std::string& resourceName);

} // namespace wsp::layouts
