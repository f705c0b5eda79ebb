#pragma once

namespace wsp {

struct ApplicationServices;

// Whether the map's HUD takes a tap now: not while the map screen "component_map_travel" exists
// and takes no input; with no map screen made the tap goes through.
class MapHudInput {
public:
    static constexpr const char* MAP_TRAVEL = "component_map_travel";

    static bool takesTaps(const ApplicationServices* services);
};

} // namespace wsp
