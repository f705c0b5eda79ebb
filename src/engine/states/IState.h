#pragma once

#include <cstdint>
#include <string>

namespace wsp {

// One step of a turn. run does the step, writes its records and, unless the engine is to rest
// there, asks the logic controller for the next state as its last action.
class IState {
public:
    virtual ~IState() = default;
    // currentMove: the turn number of the per-turn record.
    virtual void run(int32_t currentMove) = 0;
    // Called on the state being left.
    virtual void exit() = 0;
    virtual std::string getName() const = 0;
    // Releases the state at the end of the level.
    virtual void destroy() = 0;
};

} // namespace wsp
