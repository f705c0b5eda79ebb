/*
 * Stores triangles as vertices plus index triples and answers bounds and hit tests from them,
 * while drawing is left to the painter's batch. Geometry is stored unchecked, so hitTestLocal
 * validates each triple before it reads the vertices.
 */
#include "platform/display/Mesh.h"

#include <algorithm>

#include "platform/display/Painter.h"

namespace wsp {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<int> indices, TexturePtr texture)
    : _vertices(std::move(vertices)), _indices(std::move(indices)), _texture(std::move(texture)) {}

void Mesh::setGeometry(std::vector<MeshVertex> vertices, std::vector<int> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
}

void Mesh::setVertexPosition(int i, float x, float y) {
    if (i < 0 || i >= numVertices()) return;
    _vertices[static_cast<std::size_t>(i)].x = x;
    _vertices[static_cast<std::size_t>(i)].y = y;
}

void Mesh::setVertexColor(int i, std::uint32_t rgb) {
    if (i < 0 || i >= numVertices()) return;
    // The mask drops anything above the 24 colour bits; alpha has its own field.
    _vertices[static_cast<std::size_t>(i)].color = rgb & 0xFFFFFFu;
}

void Mesh::setVertexAlpha(int i, float alpha) {
    if (i < 0 || i >= numVertices()) return;
    _vertices[static_cast<std::size_t>(i)].alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void Mesh::setTexCoords(int i, float u, float v) {
    if (i < 0 || i >= numVertices()) return;
    _vertices[static_cast<std::size_t>(i)].u = u;
    _vertices[static_cast<std::size_t>(i)].v = v;
}

void Mesh::setColor(std::uint32_t rgb) {
    for (auto& v : _vertices) v.color = rgb & 0xFFFFFFu;
}

Rectangle Mesh::getBounds(const DisplayObject* targetSpace) const {
    const Matrix m = getTransformationMatrix(targetSpace);
    BoundsBuilder bounds;
    // Vertices are transformed one by one, so a rotated mesh gets the box around its turned
    // vertices. Vertices that no triangle uses count too.
    for (const auto& v : _vertices) bounds.add(m.transform({v.x, v.y}));
    return bounds.result(m.transform({0, 0}));
}

bool Mesh::hitTestLocal(Point p) const {
    const int n = numVertices();
    // Writing i + 2 on the left avoids the unsigned wrap that size() - 2 would give for an empty
    // list, and it leaves out an incomplete triple at the end.
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const int i0 = _indices[i], i1 = _indices[i + 1], i2 = _indices[i + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        const MeshVertex& a = _vertices[static_cast<std::size_t>(i0)];
        const MeshVertex& b = _vertices[static_cast<std::size_t>(i1)];
        const MeshVertex& c = _vertices[static_cast<std::size_t>(i2)];
        // Same-side test with edges; either winding counts, edges are inside.
        const double d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const double d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const double d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        // For the triangle (0,0), (10,0), (0,10), the point (2,2) gives 20, 60 and 20, one sign
        // throughout, so it is inside. The point (8,8) gives 80, -60 and 80, so it is outside.
        const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

void Mesh::render(Painter& painter) { painter.batchMesh(*this); }

} // namespace wsp
