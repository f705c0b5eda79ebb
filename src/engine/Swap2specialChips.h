#pragma once

#include <array>
#include <cstdint>

namespace wsp {

class ThreadedGameFieldLogicController;

// Combines a player's swap of special chips before the ordinary match search: it rewrites the
// board and the turn's match list and leaves marks in the destroyers, so the destroy pass carries
// out the pair's effect. A colour bomb swapped with a plain chip or a box is armed here too.
class Swap2specialChips {
public:
    explicit Swap2specialChips(ThreadedGameFieldLogicController& controller) : m_controller(&controller) {}

    void swapChips();
    // Run at every per-turn reset.
    void resetSwapIndexes() { swapIndexes = {-1, -1}; }

    // The start and end cell of the swap examined last; owls never pick either while set.
    std::array<int32_t, 2> swapIndexes{-1, -1};

private:
    void colourBombOn(int32_t bombCell, int32_t otherCell, uint32_t other, uint32_t mark);
    void bombPair(uint32_t a, uint32_t b);
    void dropFromMatch(int32_t cell);
    void dropBoth();
    void forgetColours();
    void twoStageSweep(int32_t bombCell);

    ThreadedGameFieldLogicController* m_controller;
};

} // namespace wsp
