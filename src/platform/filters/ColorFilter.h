#pragma once
#include <cstdint>

#include "platform/filters/DisplayFilter.h"

namespace wsp {

// Tints the object: every colour is multiplied by `color` (0xRRGGBB) and the alpha by `alpha`.
// This is exact in our renderer, as it is what the backend does with vertex colours. It darkens
// only: a tint cannot make a pixel lighter than it is (white art takes the colour exactly).
class ColorFilter : public DisplayFilter {
public:
    // Throws FilterError for an alpha that is not within 0..1.
    explicit ColorFilter(std::uint32_t color = 0xFFFFFF, double alpha = 1);

    std::string name() const override { return "color"; }
    std::uint32_t color() const { return _color; }
    double alpha() const { return _alpha; }
    void set(std::uint32_t color, double alpha);

private:
    std::uint32_t _color = 0xFFFFFF;
    double _alpha = 1;
};

} // namespace wsp
