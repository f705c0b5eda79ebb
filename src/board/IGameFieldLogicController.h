#pragma once

#include <cstdint>
#include <vector>

namespace wsp {

// What the board searchers need of the turn engine's logic controller: the live chip vector and
// its random colour source. The engine's controller implements it; tests give a seeded one.
class IGameFieldLogicController {
public:
    virtual ~IGameFieldLogicController() = default;

    // The board's chip vector, one word per position; writing an element changes the board.
    virtual std::vector<uint32_t>& chips() = 0;
    // A colour drawn from the level's weighted colour list.
    virtual uint32_t getRandomChipColor() = 0;
};

} // namespace wsp
