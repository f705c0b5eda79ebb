#pragma once

#include "board/MatchBoardGeomUtils.h"

#include <cstdint>
#include <vector>

namespace wsp {

class ThreadedGameFieldLogicController;

// One hit of the destroy pass on one cell, and the chain of special chips it sets off. A hit
// splashes water from a watered cell, treats the chips that cannot be destroyed (bouquets change
// colour, frogs wake up), opens boxes from the box basket, strikes the cell through the damage
// model and queues every special chip it destroys; the chain then fires the queue wave by wave.
//
// The tables belong to this object, one per engine, and keep their storage between passes, so a
// pass allocates nothing once warm. Records of removals carry the running animation clock, so a
// chip struck later in a pass is never shown earlier than one struck before it.
class BaseDestroyer {
public:
    explicit BaseDestroyer(ThreadedGameFieldLogicController& controller);
    // Room for a board of this many positions, so a level's first passes grow nothing.
    void prepare(std::size_t positions);

    void destroy(int32_t index, double delay, double additionalDelay, bool showCollectAnimation = true,
                 bool attackShapeChips = true, double addCollectDelay = 0);
    // Fires queued special chips until the queue is empty.
    void startProcessSpecChips();
    // One chain wave: as many detonations as the queue held when it began.
    void processSpecChips();
    // Empties the queue and zero-fills the per-cell tables at the board's size.
    void resetTables();
    void dispose() { resetTables(); }

    // Per cell: the chip word it held when first hit in this pass.
    std::vector<uint32_t> DESTROYED_CHIPS;
    // The chain queue, in firing order.
    std::vector<int32_t> SPEC_CHIPS_DESTROYED;
    std::vector<double> SPEC_CHIPS_DELAYS;
    std::vector<double> SPEC_CHIPS_ADD_DELAYS;
    // Where the next destroyed special joins the queue: behind the cells of the running wave.
    int32_t CURRENT_SPEC_CHIPS_INDEX = 0;

private:
    void splashWater(int32_t index, double time);

    ThreadedGameFieldLogicController* m_controller;
    MatchBoardGeomUtils m_geom;
};

} // namespace wsp
