#pragma once

namespace wsp {

// The controller keys of the map game. Only the map's game controller asks for them, once each.
struct MapControllerRegistry {
    static constexpr char CONTROLLER_SCENARIOS[] = "controller_scenarios";
    static constexpr char CONTROLLER_QUESTS[] = "controller_quests";
};

} // namespace wsp
