/*
 * Checks a matrix with offsets in 0..255 and makes one pass from a rescaled copy; the members
 * change only after all the values have passed.
 */
#include "platform/filters/ColorMatrixFilter.h"

#include "platform/filters/FilterChecks.h"

namespace wsp {

ColorMatrixFilter::ColorMatrixFilter(const ColorMatrix::Values& values) { setValues(values); }

void ColorMatrixFilter::setValues(const ColorMatrix::Values& values) {
    ColorMatrix::Values m = values;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const std::string setting = "matrix[" + std::to_string(i) + "]";
        filter_checks::inRange("colorMatrix", setting.c_str(), m[i], -1000, 1000);
        // Indexes 4, 9, 14 and 19 are the offsets: 51 becomes 0.2.
        if (i % 5 == 4) m[i] /= 255.0;
    }
    _values = values;
    setPasses({FilterPass{0, 0, ColorMatrix(m)}});
}

} // namespace wsp
