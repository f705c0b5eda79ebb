#pragma once

#include "board/MatchBoardGeomUtils.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wsp {

class ThreadedGameFieldLogicController;

// The neighbour rule of a match: obstacles beside a matched cell take a hit (once per matcher
// pass, however many matched cells they touch), frogs beside it wake up, and candy gems and
// colourless countdown bombs beside it take the match's colour.
class NeighboardsDestroyer {
public:
    explicit NeighboardsDestroyer(ThreadedGameFieldLogicController& controller);

    // Returns the extra seconds the colour changes need (0.4 s per neighbour coloured).
    double processNeighboards(int32_t index, double delay, uint32_t color = 0);
    void clearProcessed() { _processedObstacles.clear(); }
    void dispose() { _processedObstacles.clear(); }
    // Room for every obstacle of the board, made before play.
    void prepare(std::size_t positions) { _processedObstacles.reserve(positions); }

private:
    ThreadedGameFieldLogicController* m_controller;
    MatchBoardGeomUtils m_geom;
    std::vector<int32_t> _processedObstacles;
};

} // namespace wsp
