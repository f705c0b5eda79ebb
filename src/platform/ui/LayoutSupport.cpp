#include "platform/display/DisplayObject.h"
#include "platform/ui/ILayout.h"

namespace wsp {

namespace {
Rectangle parentBounds(const DisplayObject& object) {
    const Rectangle local = object.getBounds(&object);
    const Matrix& m = object.transformationMatrix();
    BoundsBuilder b;
    b.add(m.transform({local.left(), local.top()}));
    b.add(m.transform({local.right(), local.top()}));
    b.add(m.transform({local.left(), local.bottom()}));
    b.add(m.transform({local.right(), local.bottom()}));
    return b.result();
}
} // namespace

void placeItem(DisplayObject& object, double x, double y) {
    const Rectangle b = parentBounds(object);
    object.setPosition(object.x() + (x - b.x), object.y() + (y - b.y));
}

Point itemSize(const DisplayObject& object) {
    const Rectangle b = parentBounds(object);
    return {b.width, b.height};
}

} // namespace wsp
