#pragma once

namespace wsp {

// What a request to spend in-game money buys; the purchase controller only copies it into the
// "virtualpurchase" record.
class VirtualProductType {
public:
    static constexpr char BOOSTER[] = "booster";
    static constexpr char START_BOOSTER[] = "start_booster";
    // No request uses it.
    static constexpr char GODMINUTE[] = "godminute";
    static constexpr char MOVES[] = "moves";
    static constexpr char LIVES[] = "lives";
    static constexpr char EVENTLIVES[] = "event_lives";
    static constexpr char LEVELCAP_COOLDOWN[] = "levelcap_cooldown";
    static constexpr char ACTION_PACK[] = "action_pack";
    static constexpr char PUZZLE_ACTION_PACK[] = "puzzle_action_pack";
    static constexpr char WHEEL_OF_FORTUNE_SPIN[] = "wheel_of_fortune_spin";
};

} // namespace wsp
