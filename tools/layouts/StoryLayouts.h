#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The layouts of the story windows: the dialog window, its quest popup and the letter. None for
// any other resource name.
std::optional<Value> storyLayout(const std::string& resourceName);

} // namespace wsp::layouts
