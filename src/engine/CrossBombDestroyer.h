#pragma once

#include <cstdint>
#include <vector>

namespace wsp {

class ThreadedGameFieldLogicController;

// The blast of a cross bomb: its whole row and column. A cell falls at twice the line's distance
// step from the chip, and unprotected cells 0.3 s after protected ones at the same distance.
class CrossBombDestroyer {
public:
    explicit CrossBombDestroyer(ThreadedGameFieldLogicController& controller) : m_controller(&controller) {}

    void destroy(int32_t index, uint32_t data, double prevDelay, double additionalDelay);
    void dispose() { m_cells.clear(); }
    void prepare(std::size_t positions) {
        m_cells.reserve(positions);
    }

private:
    ThreadedGameFieldLogicController* m_controller;
    std::vector<int32_t> m_cells;
};

} // namespace wsp
