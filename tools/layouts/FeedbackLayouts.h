#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The layouts of the rating, report and personal data windows with the report's result window
// and the removal's failure and success windows. None for any other resource name.
std::optional<Value> feedbackLayout(const std::string& resourceName);

} // namespace wsp::layouts
