/*
 * Builds a rectangle from two triangles sharing the edge between vertices 1 and 2, numbered top
 * left, top right, bottom left, bottom right.
 */
#include "platform/display/Quad.h"

namespace wsp {

Quad::Quad(double width, double height, std::uint32_t rgb)
    : Mesh(std::vector<MeshVertex>(4), {0, 1, 2, 1, 3, 2}) {
    setColor(rgb);
    setTexCoords(0, 0, 0);
    setTexCoords(1, 1, 0);
    setTexCoords(2, 0, 1);
    setTexCoords(3, 1, 1);
    // A constructor can't reach a derived override, so the class is named.
    Quad::setSize(width, height);
}

void Quad::setSize(double width, double height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    setVertexPosition(0, 0, 0);
    setVertexPosition(1, w, 0);
    setVertexPosition(2, 0, h);
    setVertexPosition(3, w, h);
}

} // namespace wsp
