#pragma once

#include <cstdint>

namespace wsp {

// Names one tween, delayed call or animatable of a scheduler. Never 0, so 0 can mean "none";
// cancelling an id that has already ended, or was never issued, does nothing.
using SchedulerId = std::uint32_t;

} // namespace wsp
