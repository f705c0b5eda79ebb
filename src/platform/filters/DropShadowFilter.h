#pragma once
#include <cstdint>

#include "platform/filters/DisplayFilter.h"

namespace wsp {

// A shadow under the object: a silhouette in the shadow colour, `distance` away along `angle`
// (radians, 0 is to the right, pi/2 down) in the object's parent space, so it keeps falling the
// same way when the object turns. Its alpha is alpha * strength, at most 1.
// Where it differs from a real drop shadow: the blur is seventeen spread copies, not a Gaussian, so
// wide blurs show steps; the shadow colour multiplies the object's own colours (exact for black
// and for white art, darker than asked on coloured art); each mesh of the object casts its own
// shadow, so where parts of the object overlap the shadow is darker; inner and knock-out
// shadows are not offered.
class DropShadowFilter : public DisplayFilter {
public:
    struct Settings {
        double distance = 4;
        double angle = 0.785398163397448; // 45 degrees, down and to the right
        std::uint32_t color = 0x000000;
        double alpha = 1;
        double blur = 4;
        double strength = 1;
    };

    // Throws FilterError for settings that are not finite or out of range (alpha 0..1, blur
    // 0..255, strength 0..255, |distance| up to 10000).
    DropShadowFilter() : DropShadowFilter(Settings{}) {}
    explicit DropShadowFilter(const Settings& settings);

    std::string name() const override { return "dropShadow"; }
    const Settings& settings() const { return _settings; }
    void setSettings(const Settings& settings);

private:
    Settings _settings;
};

} // namespace wsp
