#pragma once

#include <cstdint>
#include <memory>

#include "platform/anim/IAnimatable.h"

namespace wsp {

// Advances another animatable on every n-th call only, with the time of all the calls since, so
// its clock keeps its pace while it changes the picture n times fewer a second. For ambient motion
// (the map's flitterwings) at half of 60 Hz: every other frame is then the same as the one on
// screen and the window skips it. Like an animation player, it advances on its first call, so
// what is made on one frame together with the map's item animations (which play at 30 frames a
// second, on every second tick from their first) moves on the same frames as they do.
class SteppedAnimatable final : public IAnimatable {
public:
    SteppedAnimatable(std::weak_ptr<IAnimatable> target, unsigned every);

    void advanceTime(double dt) override;
    const std::weak_ptr<IAnimatable>& target() const { return _target; }

private:
    std::weak_ptr<IAnimatable> _target;
    std::uint64_t _every;
    std::uint64_t _calls = 0;
    double _owed = 0;
};

} // namespace wsp
