#pragma once
#include <cstdint>

#include "platform/filters/DisplayFilter.h"

namespace wsp {

// A coloured halo around the object, reaching about half the blur beyond its edges, with alpha
// alpha * strength (at most 1). Where it differs from a real glow: the halo is seventeen spread
// silhouette copies under the object, not a blurred one, so its fall-off is stepped and its reach
// is fixed by the blur rather than softened by it; the glow colour multiplies the object's own
// colours (exact on white art, darker on dark art); inner and knock-out glows are not offered.
class GlowFilter : public DisplayFilter {
public:
    struct Settings {
        std::uint32_t color = 0xFF0000;
        double alpha = 1;
        double blur = 6;
        double strength = 2;
    };

    // Throws FilterError for settings that are not finite or out of range (alpha 0..1, blur
    // 0..255, strength 0..255).
    GlowFilter() : GlowFilter(Settings{}) {}
    explicit GlowFilter(const Settings& settings);

    std::string name() const override { return "glow"; }
    const Settings& settings() const { return _settings; }
    void setSettings(const Settings& settings);

private:
    Settings _settings;
};

} // namespace wsp
