/*
 * Range-checks glow settings, stores them, and rebuilds the whole pass list on each change: the
 * spread goes in first and one default pass closes the list.
 */
#include "platform/filters/GlowFilter.h"

#include <algorithm>

#include "platform/filters/FilterChecks.h"

namespace wsp {

GlowFilter::GlowFilter(const Settings& settings) { setSettings(settings); }

void GlowFilter::setSettings(const Settings& s) {
    using filter_checks::inRange;
    inRange("glow", "alpha", s.alpha, 0, 1);
    inRange("glow", "blur", s.blur, 0, 255);
    inRange("glow", "strength", s.strength, 0, 255);
    _settings = s;
    // Keeps the low 24 bits, so 0xFF00FF00 is stored as 0x00FF00.
    _settings.color &= 0xFFFFFFu;
    std::vector<FilterPass> passes;
    addSpread(passes, 0, 0, s.blur, _settings.color, std::min(1.0, s.alpha * s.strength));
    passes.push_back({});
    setPasses(std::move(passes));
}

} // namespace wsp
