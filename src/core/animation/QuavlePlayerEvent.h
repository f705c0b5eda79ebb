#pragma once

#include "platform/events/Event.h"

namespace wsp {

// Events of the animation player; it dispatches PLAY_COMPLETE plainly, not bubbling, without data.
class QuavlePlayerEvent : public Event {
public:
    static constexpr const char* PLAY_COMPLETE = "playComplete";

    explicit QuavlePlayerEvent(std::string type, bool bubbles = false, Value data = {})
        : Event(std::move(type), bubbles, std::move(data)) {}
};

} // namespace wsp
