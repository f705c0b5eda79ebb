/*
 * Sums the time of each call and forwards it on calls 1, n + 1, 2n + 1; a sum due to an expired
 * target is dropped.
 */
#include "platform/anim/SteppedAnimatable.h"

#include <algorithm>

namespace wsp {

// At least 1, because advanceTime takes a remainder by it.
SteppedAnimatable::SteppedAnimatable(std::weak_ptr<IAnimatable> target, unsigned every)
    : _target(std::move(target)), _every(std::max(1u, every)) {}

void SteppedAnimatable::advanceTime(double dt) {
    _owed += dt;
    if (_calls++ % _every != 0) return;
    const double owed = _owed;
    _owed = 0;
    if (auto target = _target.lock()) target->advanceTime(owed);
}

} // namespace wsp
