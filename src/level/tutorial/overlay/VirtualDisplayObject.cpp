/*
 * Stands in for another display object by forwarding drawing and hit tests to it, while position
 * comes from this object's own transform. It shares ownership of the target until dispose() lets
 * go.
 */
#include "level/tutorial/overlay/VirtualDisplayObject.h"

namespace wsp {

VirtualDisplayObject::VirtualDisplayObject(std::shared_ptr<DisplayObject> target) : _target(std::move(target)) {
    setTouchable(false);
}

Rectangle VirtualDisplayObject::getBounds(const DisplayObject* targetSpace) const {
    const Matrix m = getTransformationMatrix(targetSpace);
    if (!_target) {
        const Point p = m.transform({0, 0});
        return {p.x, p.y, 1, 1};
    }
    // The target's own bounds, moved to where this object stands.
    const Rectangle own = _target->getBounds(_target.get());
    const Point a = m.transform({own.x, own.y});
    // Two opposite corners are enough without rotation; min and abs keep the size positive if an
    // axis is flipped.
    const Point b = m.transform({own.x + own.width, own.y + own.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

DisplayObject* VirtualDisplayObject::hitTest(Point local) {
    // This object's own touchable flag is not consulted here, only its visibility.
    if (!_target || !visible()) return nullptr;
    return _target->hitTest(local);
}

void VirtualDisplayObject::render(Painter& painter) {
    if (_target && _target->visible()) _target->render(painter);
}

void VirtualDisplayObject::dispose() {
    _target.reset();
    DisplayObject::dispose();
}

} // namespace wsp
