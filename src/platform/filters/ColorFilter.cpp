/*
 * Turns a tint into one unshifted pass; the range check runs first, so a refused alpha leaves the
 * earlier tint and pass in place.
 */
#include "platform/filters/ColorFilter.h"

#include "platform/filters/FilterChecks.h"

namespace wsp {

ColorFilter::ColorFilter(std::uint32_t color, double alpha) { set(color, alpha); }

void ColorFilter::set(std::uint32_t color, double alpha) {
    filter_checks::inRange("color", "alpha", alpha, 0, 1);
    _color = color & 0xFFFFFFu;
    _alpha = alpha;
    setPasses({FilterPass{0, 0, ColorMatrix::multiply(_color, _alpha)}});
}

} // namespace wsp
