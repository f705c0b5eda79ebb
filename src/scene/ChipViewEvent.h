#pragma once

#include <string>

#include "platform/events/Event.h"

namespace wsp {

class ChipView;

// The chip view's event: a plain event that carries the chip view itself (the untyped payload
// cannot hold an object, so the view rides along as a typed field).
class ChipViewEvent : public Event {
public:
    static constexpr const char* MOVE_COMPLETE = "moveComplete";

    explicit ChipViewEvent(std::string type, bool bubbles = false, ChipView* chip = nullptr)
        : Event(std::move(type), bubbles), _chip(chip) {}

    ChipView* chip() const { return _chip; }

private:
    ChipView* _chip;
};

} // namespace wsp
