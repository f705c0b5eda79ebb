#pragma once

#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

// The layout files start-up queues for this build's registration tables, and the plain layout
// the content pack holds under each name until the component's own layout is written. The pack's
// layout program writes them and the pack check requires them, both from this one list, so a new
// record in the tables cannot leave start-up with a missing file.
//
// The plain layout is a sprite named after the resource holding the placeholder's plain panel,
// "_panel": the layout builder reads no fonts from the loaded assets, so the placeholder viewer
// writes the key's title on that panel.
class PackLayouts {
public:
    // Paths below the layout root, in queue order.
    static std::vector<std::string> paths(const std::string& layoutRoot);
    static Value plainLayout(const std::string& resourceName);
    // The layout written under the name: the screen's own where it has one, else the plain one.
    static Value layout(const std::string& resourceName);
};

} // namespace wsp
