#pragma once

#include "platform/display/Mesh.h"

namespace wsp {

// One mesh that many images are copied into, drawn in a single call: a board's cell backgrounds
// and outline pieces. A mesh is appended with its own transformation (or a given one), so one
// image can be moved and appended again for every cell. All appended meshes share one texture:
// the first one sets it, and a mesh with another texture is refused.
class MeshBatch : public Mesh {
public:
    // False (nothing appended) when the mesh's texture differs from the batch's.
    bool addMesh(const Mesh& mesh, double alpha = 1.0);
    bool addMesh(const Mesh& mesh, const Matrix& matrix, double alpha = 1.0);
    void clear();
};

} // namespace wsp
