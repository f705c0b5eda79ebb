#pragma once

namespace wsp {

// Anything the scheduler advances once per frame besides its own tweens and delayed calls: an
// animation player, a particle system. Added to and removed from the scheduler by hand.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // dt: seconds since the previous frame.
    virtual void advanceTime(double dt) = 0;
};

} // namespace wsp
