#pragma once

#include <memory>

#include "core/sound/ISoundChannel.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

// A sound object that fills itself asynchronously: "complete" once it can play, "ioError"
// {text} when its file cannot be read or decoded.
class ISoundSource : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";

    // From startMs into the sound, `loops` extra repeats (0 or more), at a volume of 0 to 1.
    // Throws std::runtime_error when no channel can be started.
    virtual std::shared_ptr<ISoundChannel> play(double startMs, int loops, double volume) = 0;
};

} // namespace wsp
