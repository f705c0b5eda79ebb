#pragma once

#include "platform/display/Mesh.h"

namespace wsp {

// A rectangle of four vertices from (0, 0) to (width, height), filled with a colour or a texture.
class Quad : public Mesh {
public:
    explicit Quad(double width = 0, double height = 0, std::uint32_t rgb = 0xFFFFFF);

    // Resizes the geometry itself (not the scale).
    virtual void setSize(double width, double height);
};

} // namespace wsp
