/*
 * Moves by the difference between wanted and current bounds corner: position 15, bounds at 5,
 * target 20 gives position 30.
 */
#include "platform/display/DisplayObject.h"
#include "platform/ui/ILayout.h"

namespace wsp {

void placeItem(DisplayObject& object, double x, double y) {
    const Rectangle b = boundsInParentSpace(object);
    object.setPosition(object.x() + (x - b.x), object.y() + (y - b.y));
}

Point itemSize(const DisplayObject& object) {
    const Rectangle b = boundsInParentSpace(object);
    return {b.width, b.height};
}

} // namespace wsp
