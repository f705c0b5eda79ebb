#pragma once

#include <cstdint>

#include "platform/geom/Point.h"

namespace wsp {

class DisplayObject;

enum class TouchPhase : std::uint8_t { Hover, Began, Moved, Stationary, Ended };

// One finger or the mouse, in stage coordinates. The target is the object the touch began on
// (moves and the end go there even when the finger leaves it) or, while hovering, the object
// under the pointer.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    double globalX = 0, globalY = 0;
    double previousGlobalX = 0, previousGlobalY = 0;
    int tapCount = 0;
    double timestamp = 0;
    DisplayObject* target = nullptr;

    Point getLocation(const DisplayObject& space) const;
    Point getPreviousLocation(const DisplayObject& space) const;
    // Movement since the previous event, in the object's parent space when given, else stage space.
    Point getMovement(const DisplayObject* space = nullptr) const;
    // Whether the target is the object or inside it.
    bool isTouching(const DisplayObject& object) const;
};

} // namespace wsp
