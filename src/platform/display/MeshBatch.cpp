/*
 * Copies meshes into one vertex and index list with position and alpha already applied, so a
 * source mesh can be moved and appended again without touching earlier copies. The texture check
 * comes before any vertex is written.
 */
#include "platform/display/MeshBatch.h"

namespace wsp {

bool MeshBatch::addMesh(const Mesh& mesh, double alpha) {
    return addMesh(mesh, mesh.transformationMatrix(), alpha * mesh.alpha());
}

// Here alpha is used as given; the mesh's own alpha is multiplied in by the other overload alone.
bool MeshBatch::addMesh(const Mesh& mesh, const Matrix& m, double alpha) {
    if (numVertices() == 0 && !texture()) {
        setTexture(mesh.texture());
    } else if (mesh.texture() != texture()) {
        // Textures differ when they are different regions; the upload is what must match.
        if (!mesh.texture() || !texture() || mesh.texture()->backendId() != texture()->backendId() ||
            mesh.texture()->rootWidth() != texture()->rootWidth()) {
            return false;
        }
    }
    auto& verts = mutableVertices();
    auto& idx = mutableIndices();
    // Taken before vertices are appended: with 4 already in the batch, the mesh's index 2 becomes
    // 6.
    const int base = numVertices();
    const int n = mesh.numVertices();
    // Texture coordinates are stored relative to the batch texture's region.
    const TexturePtr& own = texture();
    for (const MeshVertex& v : mesh.vertices()) {
        MeshVertex out = v;
        const Point p = m.transform({v.x, v.y});
        out.x = static_cast<float>(p.x);
        out.y = static_cast<float>(p.y);
        out.alpha = static_cast<float>(v.alpha * alpha);
        if (own && mesh.texture() && mesh.texture() != own) {
            const Point uv = mesh.texture()->texCoords(v.u, v.v);
            const Point origin = own->texCoords(0, 0), far = own->texCoords(1, 1);
            // If the batch's region spans 0.25 to 0.75 of the upload, a coordinate of 0.5 becomes
            // 0.5 and one of 1.0 becomes 1.5. Results outside 0..1 are expected for neighbouring
            // regions.
            const double du = far.x - origin.x, dv = far.y - origin.y;
            out.u = static_cast<float>(du != 0 ? (uv.x - origin.x) / du : 0);
            out.v = static_cast<float>(dv != 0 ? (uv.y - origin.y) / dv : 0);
        }
        verts.push_back(out);
    }
    const auto& src = mesh.indices();
    for (std::size_t i = 0; i + 2 < src.size(); i += 3) {
        const int a = src[i], b = src[i + 1], c = src[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        idx.push_back(base + a);
        idx.push_back(base + b);
        idx.push_back(base + c);
    }
    return true;
}

void MeshBatch::clear() {
    mutableVertices().clear();
    mutableIndices().clear();
    // Without this the next mesh would still be compared with the old texture instead of setting
    // its own.
    setTexture(nullptr);
}

} // namespace wsp
