#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace wsp {

class ThreadedGameFieldLogicController;

// The blast of a linear bomb: its column (orientation 0) or row (1), walking out from the chip
// both ways. Protected cells go at the start time, the others by their distance. A mark from a
// bomb pair also fires the two parallel lines beside it.
class LinearBombDestroyer {
public:
    explicit LinearBombDestroyer(ThreadedGameFieldLogicController& controller) : m_controller(&controller) {}

    void destroy(int32_t index, uint32_t data, uint32_t orientation, double prevDelay, double additionalDelay);
    void dispose();
    // Room for a whole row or column of the board, made before play.
    void prepare(std::size_t positions);

    // Cell to mark; 1: the parallel lines fire too.
    std::map<int32_t, uint32_t> _specialLogicHash;

private:
    ThreadedGameFieldLogicController* m_controller;
    std::vector<int32_t> m_cells;
};

} // namespace wsp
