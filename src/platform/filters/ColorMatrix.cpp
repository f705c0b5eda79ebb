/*
 * Builds, chains and applies the colour matrices that filter passes carry. Values are stored row
 * by row, so row r, column c sits at r * 5 + c.
 */
#include "platform/filters/ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace wsp {

namespace {
double channel(unsigned rgb, int shift) { return static_cast<double>((rgb >> shift) & 0xFFu) / 255.0; }
} // namespace

ColorMatrix ColorMatrix::fill(unsigned rgb, double alpha) {
    return ColorMatrix({0, 0, 0, 0, channel(rgb, 16), 0, 0, 0, 0, channel(rgb, 8), 0, 0, 0, 0, channel(rgb, 0), 0, 0,
                        0, alpha, 0});
}

ColorMatrix ColorMatrix::multiply(unsigned rgb, double alpha) {
    return ColorMatrix({channel(rgb, 16), 0, 0, 0, 0, 0, channel(rgb, 8), 0, 0, 0, 0, 0, channel(rgb, 0), 0, 0, 0, 0,
                        0, alpha, 0});
}

ColorMatrix ColorMatrix::then(const ColorMatrix& after) const {
    // As 5 x 5 affine matrices: after * this.
    const Values& a = after._m;
    const Values& b = _m;
    Values out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            // The unwritten fifth row is 0 0 0 0 1, so the offset of `after` joins only in column
            // 4. A red offset of 0.2 here, then a red scale of 0.5 with offset 0.1, gives 0.1 +
            // 0.5 * 0.2 = 0.2. Nothing is clamped between the two steps.
            double v = c == 4 ? a[r * 5 + 4] : 0.0;
            for (int k = 0; k < 4; ++k) v += a[r * 5 + k] * b[k * 5 + c];
            out[static_cast<std::size_t>(r * 5 + c)] = v;
        }
    }
    return ColorMatrix(out);
}

void ColorMatrix::apply(double rgba[4]) const {
    // Kept apart from the input because every row reads all four original channels.
    double out[4];
    for (int r = 0; r < 4; ++r) {
        const double* row = &_m[static_cast<std::size_t>(r * 5)];
        out[r] = row[0] * rgba[0] + row[1] * rgba[1] + row[2] * rgba[2] + row[3] * rgba[3] + row[4];
    }
    // A clamp alone would let NaN through, so results that are not finite become 0.
    for (int i = 0; i < 4; ++i) rgba[i] = std::isfinite(out[i]) ? std::clamp(out[i], 0.0, 1.0) : 0.0;
}

} // namespace wsp
