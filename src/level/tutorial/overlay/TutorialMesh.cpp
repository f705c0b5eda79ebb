/*
 * Builds the geometry that darkens the layout, with or without a rounded hole. draw() remembers
 * the field it was given, fits it to the layout and passes vertices and indices to setGeometry().
 * getBounds() falls back on the stored layout size while there are no vertices.
 */
#include "level/tutorial/overlay/TutorialMesh.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace wsp {

TutorialMesh::TutorialMesh() { setName("tutorialMesh"); }

void TutorialMesh::draw(double layoutWidth, double layoutHeight, std::optional<Rectangle> field, double radius) {
    // An empty field never matches and clears the stored one, so the same hole is built again
    // after a full layer.
    if (field && _lastGiven && field->x == _lastGiven->x && field->y == _lastGiven->y && field->width == _lastGiven->width &&
        field->height == _lastGiven->height) {
        return;
    }
    _lastGiven = field;
    _layoutWidth = layoutWidth;
    _layoutHeight = layoutHeight;
    _radius = radius;
    ++_redraws;
    const float W = static_cast<float>(layoutWidth), H = static_cast<float>(layoutHeight);
    auto vertex = [](double x, double y) {
        MeshVertex v;
        v.x = static_cast<float>(x);
        v.y = static_cast<float>(y);
        v.color = 0x000000;
        v.alpha = ALPHA;
        return v;
    };
    if (!field) {
        setGeometry({vertex(0, 0), vertex(W, 0), vertex(0, H), vertex(W, H)}, {0, 1, 2, 1, 3, 2});
        return;
    }
    Rectangle f = *field;
    const double r = radius;
    // Growing comes first because the move needs the final width: layout 800, r 10, x 790, width
    // 12 gives width 20, then x 780.
    if (f.width < 2 * r) f.width = 2 * r;
    if (f.height < 2 * r) f.height = 2 * r;
    if (f.x + f.width > layoutWidth) f.x = layoutWidth - f.width;
    if (f.y + f.height > layoutHeight) f.y = layoutHeight - f.height;
    _field = f;
    const Point centres[4] = {{f.x + r, f.y + r}, {f.x + f.width - r, f.y + r}, {f.x + f.width - r, f.y + f.height - r},
                              {f.x + r, f.y + f.height - r}};
    std::vector<MeshVertex> vertices;
    vertices.reserve(28);
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < POINTS_COUNT_IN_ANGLE; ++i) {
            // Five steps of 18 degrees make a quarter turn; k = 0 runs from 180 to 270. The 18 and
            // the index numbers below assume six points a corner.
            const double degrees = 90.0 * (k + 2) + 18.0 * i;
            const double a = degrees * std::numbers::pi / 180.0;
            vertices.push_back(vertex(centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)));
        }
    }
    for (const Point& corner : {Point{0, 0}, Point{W, 0}, Point{W, H}, Point{0, H}}) vertices.push_back(vertex(corner.x, corner.y));
    std::vector<int> indices;
    indices.reserve(84);
    // Points 0 to 23 follow the hole, 24 to 27 are the layout corners. Each corner fans over its
    // arc to the next arc's start: i = 5 gives 24, 5, 6.
    for (int i = 0; i < 24; ++i) {
        indices.insert(indices.end(), {24 + i / 6, i, i + 1});
    }
    // The last four triangles close the gaps, one along each layout side.
    indices.insert(indices.end(), {24, 0, 23, 24, 25, 6, 25, 26, 12, 26, 27, 18});
    setGeometry(std::move(vertices), std::move(indices));
}

Rectangle TutorialMesh::getBounds(const DisplayObject* targetSpace) const {
    if (numVertices() == 0) {
        const Matrix m = getTransformationMatrix(targetSpace);
        const Point p = m.transform({0, 0});
        return {p.x, p.y, _layoutWidth, _layoutHeight};
    }
    return Mesh::getBounds(targetSpace);
}

} // namespace wsp
