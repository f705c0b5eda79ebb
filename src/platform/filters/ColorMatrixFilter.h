#pragma once
#include "platform/filters/DisplayFilter.h"

namespace wsp {

// Puts the object's colours through a 4 x 5 colour matrix given with offsets in 0..255, as
// colour-matrix filters usually are. The matrix is applied to vertex colours, and the backend
// then multiplies with the texture. Exact for untextured meshes, and for any art when the
// matrix only scales each channel (no cross terms, no offsets). Otherwise the texture is taken
// as white: a desaturation leaves textured art unchanged, offsets cannot make a texel brighter
// than it is, and cross terms mix the vertex colour's channels, not the texture's.
class ColorMatrixFilter : public DisplayFilter {
public:
    // Throws FilterError when a value is not finite or its magnitude is above 1000.
    explicit ColorMatrixFilter(const ColorMatrix::Values& valuesWith255Offsets = ColorMatrix::identity().values());

    std::string name() const override { return "colorMatrix"; }
    // As given, offsets in 0..255.
    const ColorMatrix::Values& values() const { return _values; }
    void setValues(const ColorMatrix::Values& valuesWith255Offsets);

private:
    ColorMatrix::Values _values{};
};

} // namespace wsp
