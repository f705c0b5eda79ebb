/*
 * Searches the event's touches by target subtree, with optional filters on phase and id. The
 * results point into the event's own list, so they must not be used after releaseTouches() or the
 * event's end.
 */
#include "platform/input/TouchEvent.h"

namespace wsp {

const Touch* TouchEvent::getTouch(const DisplayObject& target, std::optional<TouchPhase> phase, int id) const {
    for (const Touch& t : _touches) {
        if (phase && t.phase != *phase) continue;
        // A negative id matches any touch.
        if (id >= 0 && t.id != id) continue;
        if (t.isTouching(target)) return &t;
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject& target, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const Touch& t : _touches) {
        if (phase && t.phase != *phase) continue;
        if (t.isTouching(target)) out.push_back(&t);
    }
    return out;
}

} // namespace wsp
