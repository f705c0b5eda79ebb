#pragma once

#include <memory>
#include <vector>

#include "platform/input/TouchEvent.h"

namespace wsp {

class Stage;

// Turns raw pointer input (window pixels) into touch events on the display tree. The mouse is
// pointer 0; fingers have their own ids. A touch belongs to the object it began on until it ends.
// When the hovered object changes, the previous one gets a touch event that no longer concerns
// it (its getTouch answers none): that is how buttons see the pointer leave.
// Events go out at once, one per changed touch, in input order.
class TouchProcessor {
public:
    // Taps closer than this in time and distance count up tapCount.
    static constexpr double kMultiTapTime = 0.3;
    static constexpr double kMultiTapDistance = 25;

    explicit TouchProcessor(Stage& stage) : _stage(stage) {}

    // phase: Hover, Began, Moved or Ended. timestamp in seconds.
    void pointer(int id, TouchPhase phase, double windowX, double windowY, double timestamp);
    // Ends every touch (the window lost focus): targets get an Ended phase.
    void cancelAll(double timestamp);
    int activeTouches() const { return static_cast<int>(_touches.size()); }

private:
    struct Active {
        Touch touch;
        std::weak_ptr<DisplayObject> target;
    };
    Active* find(int id);
    static void moveTouch(Touch& touch, Point global, double timestamp);
    void dispatch(const std::weak_ptr<DisplayObject>& target, int changedId);
    std::weak_ptr<DisplayObject> hit(double gx, double gy);

    Stage& _stage;
    std::vector<Active> _touches;
    // The list an event carries, lent to it and taken back, so a touch allocates nothing once seen.
    std::vector<Touch> _eventTouches;
    struct LastTap {
        double x = 0, y = 0, time = -1;
        int count = 0;
    } _lastTap;
};

} // namespace wsp
