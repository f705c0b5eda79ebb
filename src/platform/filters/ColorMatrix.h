#pragma once
#include <array>

namespace wsp {

// A 4 x 5 colour matrix, rows for red, green, blue and alpha, columns for the input red, green,
// blue, alpha and a constant offset. Channels run 0..1 here, offsets too (the layout format
// gives offsets in 0..255 and the filter divides). The painter applies it to vertex colours.
class ColorMatrix {
public:
    static constexpr int kSize = 20;
    using Values = std::array<double, kSize>;

    ColorMatrix() = default;
    explicit ColorMatrix(const Values& values) : _m(values) {}

    static ColorMatrix identity() { return {}; }
    // Every channel replaced by the colour (0xRRGGBB), alpha scaled.
    static ColorMatrix fill(unsigned rgb, double alpha);
    // Channels multiplied by the colour's, alpha scaled.
    static ColorMatrix multiply(unsigned rgb, double alpha);

    const Values& values() const { return _m; }
    bool isIdentity() const { return _m == identity()._m; }
    // This one first, then `after`.
    ColorMatrix then(const ColorMatrix& after) const;
    // rgba in place, each clamped to 0..1 afterwards.
    void apply(double rgba[4]) const;

private:
    Values _m{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
};

} // namespace wsp
