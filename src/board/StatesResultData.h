#pragma once

#include "board/BaseStatesResultData.h"
#include "board/IndexList.h"
#include "board/Shape.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wsp {

// The scratch record of one turn, shared by the turn states and destroyers: the matched positions
// and the special-chip shapes found among them, the animation clock of the current log segment and
// the turn's flags and counters. reset() runs after every fall, fullReset() at every wait for the
// player; both empty the lists but keep their storage, so a turn allocates nothing once warm.
// Neither touches realMoves, superRealMoves, stopReason, magicTimeCompleted or the hint lists.
class StatesResultData : public BaseStatesResultData {
public:
    void reset()
    {
        startCell = -1;
        endCell = -1;
        matchResults.clear();
        destroyResults.clear();
        processedCustomChips.clear();
        watersUnderDestroy.clear();
        processedWaterIndexes.clear();
        shapesIndexes.clear();
        owlProcessedTargets.clear();
        shapesCounter = 0;
        fallResult = 0;
        I_5_shapes.clear();
        T_shapes.clear();
        L_shapes.clear();
        PLUS_shapes.clear();
        I_4_shapes.clear();
        CUBE_shapes.clear();
        // The carried-over time starts the next segment's clock.
        animationDelay = additionalAnimationDelay;
        additionalAnimationDelay = 0;
        delaysForBoxesAdded = false;
    }

    // area: the board's position count, the length of chipsInMove and cellsInMove.
    void fullReset(int32_t area)
    {
        reset();
        boosterMode = false;
        matchRepeats = 0;
        hasChocolateInMatch = false;
        turnsReduced = false;
        activatedFrogs.clear();
        processedFrogs.clear();
        processedCells.clear();
        chipsInMove.assign(static_cast<std::size_t>(area), 0);
        cellsInMove.assign(static_cast<std::size_t>(area), 0);
        // The room below is made once per board size: every wait for the player comes here, and
        // the lists only ever grow.
        if (area == m_reservedArea) {
            return;
        }
        m_reservedArea = area;
        // The destroy pass's lists hold each position at most once or twice; with room for that
        // from the first wait, a level's first turns do not grow them step by step.
        const auto positions = static_cast<std::size_t>(area);
        destroyResults.reserve(positions);
        matchResults.reserve(positions);
        watersUnderDestroy.reserve(positions);
        processedWaterIndexes.reserve(positions);
        // The hint lists: a few swap groups a position at most, each a handful of entries.
        shapesIndexes.reserve(positions);
        activatedFrogs.reserve(positions);
        processedFrogs.reserve(positions);
        processedCells.reserve(positions);
        owlProcessedTargets.reserve(positions);
        processedCustomChips.reserve(positions);
        for (auto* shapes : {&I_5_shapes, &T_shapes, &L_shapes, &PLUS_shapes, &I_4_shapes, &CUBE_shapes}) {
            shapes->reserve(positions);
        }
        possibleMoves.reserve(8 * positions);
        possibleGoalMoves.reserve(positions);
        for (auto* lists : {&possibleMovesWithSpecChip[0], &possibleMovesWithSpecChip[1], &possibleMovesWithSpecChip[2]}) {
            lists->reserve(positions);
        }
        for (std::size_t i = 0; i < possibleSuperChipsMatches.size(); ++i) {
            possibleSuperChipsMatches[i].reserve(positions);
            possibleMakeFiguresMatches[i].reserve(positions);
        }
    }

    std::vector<int32_t> matchResults;
    std::vector<int32_t> shapesIndexes;
    int32_t shapesCounter = 0;
    std::vector<Shape> I_5_shapes;
    std::vector<Shape> T_shapes;
    std::vector<Shape> L_shapes;
    std::vector<Shape> PLUS_shapes;
    std::vector<Shape> I_4_shapes;
    std::vector<Shape> CUBE_shapes;
    // The two positions of the player's swap, -1 when there is none.
    int32_t startCell = -1;
    int32_t endCell = -1;

    int32_t fallResult = 0;
    bool hasChocolateInMatch = false;
    // "win" or "noMoves" once the level has ended.
    std::optional<std::string> stopReason;
    bool turnsReduced = false;
    // Seconds from the start of the current log segment reached by what is scheduled so far.
    double animationDelay = 0;
    double additionalAnimationDelay = 0;
    bool delaysForBoxesAdded = false;
    // The turn number, and the moves charged in the level.
    int32_t realMoves = 0;
    int32_t superRealMoves = 0;
    int32_t matchRepeats = 0;
    bool boosterMode = false;
    bool magicTimeCompleted = false;
    // Struck, wetted and splash-checked positions of the current pass: asked "already in?" per hit.
    IndexList destroyResults;
    std::vector<int32_t> processedCustomChips;
    std::vector<int32_t> owlProcessedTargets;
    IndexList watersUnderDestroy;
    IndexList processedWaterIndexes;
    // Chip and cell words parked while platforms move, one per position.
    std::vector<uint32_t> chipsInMove;
    std::vector<uint32_t> cellsInMove;
    std::vector<int32_t> processedCells;
    std::vector<int32_t> activatedFrogs;
    std::vector<int32_t> processedFrogs;

private:
    // The board size fullReset last made room for.
    int32_t m_reservedArea = -1;
};

} // namespace wsp
