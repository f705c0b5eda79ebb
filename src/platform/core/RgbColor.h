#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Value.h"

namespace wsp {

// A colour as data files write it: a number 0..0xFFFFFF, or "#RRGGBB" / "0xRRGGBB". None for
// anything else, so each reader reports the error in its own words.
std::optional<std::uint32_t> parseRgbColor(const Value& value);

} // namespace wsp
