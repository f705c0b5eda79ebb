#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

// The layout files start-up queues for this build's registration tables, and the layouts the
// launcher itself owns (the map, the tutorial, the finale). The pack's layout program writes them
// and the pack check requires them, both from this one list, so a new record in the tables cannot
// leave start-up with a missing file.
class PackLayouts {
public:
    // Paths below the layout root, in queue order.
    static std::vector<std::string> paths(const std::string& layoutRoot);
    // The launcher's own layout under the name; none when the name is not one of its screens.
    static std::optional<Value> layout(const std::string& resourceName);
};

} // namespace wsp
