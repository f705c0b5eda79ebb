/*
 * Converts a touch's stage coordinates into an object's space and tests whether its target lies in
 * an object's subtree.
 */
#include "platform/input/Touch.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

Point Touch::getLocation(const DisplayObject& space) const { return space.globalToLocal({globalX, globalY}); }

Point Touch::getPreviousLocation(const DisplayObject& space) const {
    return space.globalToLocal({previousGlobalX, previousGlobalY});
}

Point Touch::getMovement(const DisplayObject* space) const {
    if (space == nullptr) return {globalX - previousGlobalX, globalY - previousGlobalY};
    // Both positions go through the object's present transform, so the difference reflects the
    // pointer's travel.
    const Point now = space->globalToLocal({globalX, globalY});
    const Point before = space->globalToLocal({previousGlobalX, previousGlobalY});
    return now - before;
}

bool Touch::isTouching(const DisplayObject& object) const {
    // The walk starts at the target itself, and a null target touches nothing.
    for (const DisplayObject* o = target; o != nullptr; o = o->parent()) {
        if (o == &object) return true;
    }
    return false;
}

} // namespace wsp
