/*
 * Turns shadow settings into an ordered list of passes, the silhouette copies first and the plain
 * object last. All checks come before the first change, so refused settings leave the filter as it
 * was.
 */
#include "platform/filters/DropShadowFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/filters/FilterChecks.h"

namespace wsp {

DropShadowFilter::DropShadowFilter(const Settings& settings) { setSettings(settings); }

void DropShadowFilter::setSettings(const Settings& s) {
    using filter_checks::inRange;
    inRange("dropShadow", "distance", s.distance, -10000, 10000);
    inRange("dropShadow", "angle", s.angle, -1e6, 1e6);
    inRange("dropShadow", "alpha", s.alpha, 0, 1);
    inRange("dropShadow", "blur", s.blur, 0, 255);
    inRange("dropShadow", "strength", s.strength, 0, 255);
    _settings = s;
    _settings.color &= 0xFFFFFFu;
    std::vector<FilterPass> passes;
    // Distance 4 at 45 degrees shifts the shadow by about 2.83 both ways. An alpha of 0 adds no
    // copies, leaving only the object's own pass.
    addSpread(passes, s.distance * std::cos(s.angle), s.distance * std::sin(s.angle), s.blur, _settings.color,
              std::min(1.0, s.alpha * s.strength));
    passes.push_back({}); // the object itself, over its shadow
    setPasses(std::move(passes));
}

} // namespace wsp
