#pragma once

#include "platform/core/Value.h"

namespace wsp {

// The layout of the map screen "component_map_travel" as the pack's layout program writes it:
// the scroll container that holds the map's touch zone, and the organizer button pinned to the
// bottom-left corner with its count badge. The map itself is drawn under the layout by the
// viewer; the layout holds only what sits over it.
class MapTravelLayout {
public:
    static constexpr const char* NAME = "component_map_travel";
    static constexpr const char* FONT = "marvin_bitmap";
    static Value make();
};

} // namespace wsp
