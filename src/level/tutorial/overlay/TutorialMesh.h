#pragma once

#include <optional>

#include "platform/display/Mesh.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

// The tutorial's dimmer: one mesh over the whole layout, black at 0.75, either a full layer (4
// vertices, 2 triangles) or with a rounded hole over the highlight (28 vertices, 28 triangles).
// It takes the touches that land on its triangles; a touch in the hole reaches what lies below.
// The same hole given twice is not drawn again. A hole narrower or lower than its two corners
// grows to 2r; one past the right or bottom edge is moved back inside (never at the left or top).
class TutorialMesh : public Mesh {
public:
    static constexpr double RADIUS = 10;
    static constexpr int POINTS_COUNT_IN_ANGLE = 6;
    static constexpr float ALPHA = 0.75f;

    TutorialMesh();

    void draw(double layoutWidth, double layoutHeight, std::optional<Rectangle> field, double radius = RADIUS);

    double layoutWidth() const { return _layoutWidth; }
    double layoutHeight() const { return _layoutHeight; }
    // The last hole as drawn (after widening and moving), (1, 1, 1, 1) before the first.
    const Rectangle& field() const { return _field; }
    int redraws() const { return _redraws; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;

private:
    double _layoutWidth = 1;
    double _layoutHeight = 1;
    Rectangle _field{1, 1, 1, 1};
    std::optional<Rectangle> _lastGiven;
    double _radius = RADIUS;
    int _redraws = 0;
};

} // namespace wsp
