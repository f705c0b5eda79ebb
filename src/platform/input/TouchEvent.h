#pragma once

#include <optional>
#include <vector>

#include "platform/events/Event.h"
#include "platform/input/Touch.h"

namespace wsp {

// "touch": bubbles from the touched object up to the stage, carrying every current touch, so
// a listener on a button or on the stage asks which touches concern it.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), _touches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return _touches; }
    // Hands the list back to the one who dispatched it; the event is empty afterwards.
    std::vector<Touch> releaseTouches() { return std::move(_touches); }
    // The first touch on the object (or inside it), optionally of one phase and one id.
    const Touch* getTouch(const DisplayObject& target, std::optional<TouchPhase> phase = std::nullopt,
                          int id = -1) const;
    std::vector<const Touch*> getTouches(const DisplayObject& target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject& target) const { return getTouch(target) != nullptr; }

    // The touch event of a listener's Event, or none for other events.
    static const TouchEvent* from(const Event& event) { return dynamic_cast<const TouchEvent*>(&event); }

private:
    std::vector<Touch> _touches;
};

} // namespace wsp
