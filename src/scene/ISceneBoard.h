#pragma once

#include <cstdint>

#include "platform/events/EventDispatcher.h"
#include "scene/ICommandFunctions.h"

namespace wsp {

// What the engine bridge needs of the board view: its functions by id, whether chips are moving
// ("moveComplete" when the last stops), the drawn size and the first used column and row for the
// centring (after "complete", the build).
class ISceneBoard : public ICommandFunctions {
public:
    static constexpr const char* MOVE_COMPLETE = "moveComplete";
    static constexpr const char* COMPLETE = "complete";

    virtual EventDispatcher& boardEvents() = 0;
    virtual int32_t chipsInMove() const = 0;
    // The drawn cell layer with its outline, in pixels.
    virtual double boardWidth() const = 0;
    virtual double boardHeight() const = 0;
    virtual int32_t leftOffset() const = 0;
    virtual int32_t topOffset() const = 0;
};

} // namespace wsp
