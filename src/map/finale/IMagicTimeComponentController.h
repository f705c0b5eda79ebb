#pragma once

#include <cstdint>

namespace wsp {

// What the game screen and the goals-complete splash call on the bonus-phase overlay
// ("component_magic_time"); they take its controller from the component manager and skip the
// call when it is not this.
class IMagicTimeComponentController {
public:
    virtual ~IMagicTimeComponentController() = default;

    // Cash reached the guide's bag: true for a bonus-phase unit (it can pass a phase threshold),
    // false for the splash's base cash.
    virtual void incrementCollectedValue(std::int32_t increment = 1, bool needChangeAnimationPhase = false) = 0;
    // The level was won: the finale plays after delay seconds.
    virtual void showMagicTimeEndAnimation(double delay) = 0;
};

} // namespace wsp
