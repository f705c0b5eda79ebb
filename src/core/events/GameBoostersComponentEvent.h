#pragma once

namespace wsp {

// A booster button of the booster bar or of the pre-level window was tapped.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct GameBoostersComponentEvent {
    GameBoostersComponentEvent() = delete;

    static constexpr char ACTIVATE_BOOSTER[] = "activateBooster";
};

} // namespace wsp
