#pragma once

#include "platform/events/EventDispatcher.h"

namespace wsp {

// One playing instance of a sound as the sound manager sees it. Sends "soundComplete" when it
// plays out by itself, never after stop().
class ISoundChannel : public EventDispatcher {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;
    // Milliseconds reached into the sound.
    virtual double position() const = 0;
};

} // namespace wsp
