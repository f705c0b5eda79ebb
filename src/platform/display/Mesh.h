#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/texture/Texture.h"

namespace wsp {

// One vertex in the mesh's own space. u and v run 0..1 over the mesh's texture region.
struct MeshVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint32_t color = 0xFFFFFF; // 0xRRGGBB
    float alpha = 1;
};

// Triangles with per-vertex colour and alpha, optionally textured. Images and quads are meshes,
// and a program may write a mesh's vertices every frame (trails, tutorial holes). Consecutive
// meshes with the same texture and blend mode are drawn in one call. Triangles naming a vertex
// that does not exist are skipped when drawing and hit testing.
class Mesh : public DisplayObject {
public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<int> indices, TexturePtr texture = nullptr);

    const Mesh* asMesh() const override { return this; }

    int numVertices() const { return static_cast<int>(_vertices.size()); }
    int numIndices() const { return static_cast<int>(_indices.size()); }
    const std::vector<MeshVertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }
    // For programs that rewrite the geometry every frame.
    std::vector<MeshVertex>& mutableVertices() { return _vertices; }
    std::vector<int>& mutableIndices() { return _indices; }
    void setGeometry(std::vector<MeshVertex> vertices, std::vector<int> indices);

    // Out-of-range vertex indices are ignored.
    void setVertexPosition(int i, float x, float y);
    void setVertexColor(int i, std::uint32_t rgb);
    void setVertexAlpha(int i, float alpha);
    void setTexCoords(int i, float u, float v);

    // The tint of every vertex; reads the first vertex's.
    std::uint32_t color() const { return _vertices.empty() ? 0xFFFFFF : _vertices.front().color; }
    void setColor(std::uint32_t rgb);

    const TexturePtr& texture() const { return _texture; }
    virtual void setTexture(TexturePtr texture) { _texture = std::move(texture); }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;

protected:
    bool hitTestLocal(Point p) const override;

private:
    std::vector<MeshVertex> _vertices;
    std::vector<int> _indices;
    TexturePtr _texture;
};

} // namespace wsp
