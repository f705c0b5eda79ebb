#pragma once

namespace wsp {

// A pack of the buy-booster window was chosen; the payload is the pack's index.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct BuyBoosterComponentEvent {
    BuyBoosterComponentEvent() = delete;

    static constexpr char BUY_BOOSTER[] = "buyBooster";
};

} // namespace wsp
