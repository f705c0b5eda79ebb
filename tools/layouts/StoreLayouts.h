#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp::layouts {

// The store's layouts: the busy overlay, the no-internet and the get-lives windows; none for any other name.
std::optional<Value> storeLayout(const std::string& name);

} // namespace wsp::layouts
