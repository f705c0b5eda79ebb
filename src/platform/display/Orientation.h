#pragma once

#include <string_view>

namespace wsp {

// The one orientation rule of the game: a stage at least as wide as it is high is horizontal, so
// a square screen takes the landscape layouts. A stage without height (not sized yet) counts as
// horizontal rather than dividing by zero.
inline bool isHorizontalStage(double width, double height) { return height <= 0 || width / height >= 1.0; }

// The suffix of an orientation-dependent resource ("_horizontal" or "_vertical").
inline std::string_view orientationSuffix(double width, double height) {
    return isHorizontalStage(width, height) ? "_horizontal" : "_vertical";
}

} // namespace wsp
