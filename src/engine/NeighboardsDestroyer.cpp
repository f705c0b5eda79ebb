/*
 * Walks the direct neighbours of one matched cell and applies to each the first rule that fits: a
 * hit for an obstacle, a wake-up for a frog, a new colour for a gem or countdown bomb. Hits go
 * through the controller's removeChip, colour changes through updateChip, and frog wake-ups to the
 * host's command log. _processedObstacles outlives the call, so it must be cleared between passes
 * or an obstacle hit once would be skipped from then on.
 */
#include "engine/NeighboardsDestroyer.h"
#include "engine/IndexLists.h"

#include "board/BitwiseMasksThread.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/SpecialLogicState.h"

#include <algorithm>
#include <string>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;
using P = GameFieldThreadProtocol;

} // namespace

NeighboardsDestroyer::NeighboardsDestroyer(ThreadedGameFieldLogicController& controller)
    : m_controller(&controller), m_geom(controller.gamePrototypeConfig())
{
}

double NeighboardsDestroyer::processNeighboards(int32_t index, double delay, uint32_t color)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    StatesResultData& r = c.statesResult();
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    const int32_t width = config.FIELD_WIDTH_CELLS;
    double extra = 0;
    // Read before the loop, so every neighbour is coloured from the same chip word even if a hit
    // changes this cell meanwhile.
    const uint32_t matched = c.getChipByIndex(index);
    // Held by value: the hits below may run another cell's neighbour rule.
    for (const int32_t n : m_geom.neighbours(index, MatchBoardGeomUtils::SEARCH_MODE_1)) {
        const uint32_t cell = c.getCellByIndex(n);
        const uint32_t chip = c.getChipByIndex(n);
        const uint32_t wallColour = BM::getCellAdditionalData(cell);
        const uint32_t type = BM::getCellType(cell);
        // A wall with a colour yields only to a match of that colour. With the default color of 0,
        // only uncoloured walls pass this test. A chip that has its own block counter shields the
        // wall.
        const bool obstacle = (BM::getCellBlockCount(cell) > 0 && BM::getChipBlockCounter(chip) == 0 &&
                               (wallColour == 0 || wallColour == color)) ||
                              type == BM::CELL_TYPE_3 || type == BM::CELL_TYPE_4 ||
                              BM::getChipSpecialType(chip) == BM::SPEC_TYPE_14;
        if (obstacle) {
            if (!containsIndex(_processedObstacles, n) && !containsIndex(r.matchResults, n)) {
                c.removeChip(n, true, r.animationDelay);
                _processedObstacles.push_back(n);
            }
            continue;
        }
        if (chip == 0) {
            continue;
        }
        const uint32_t special = BM::getChipSpecialType(chip);
        if (special == BM::SPEC_TYPE_17 || special == BM::SPEC_TYPE_18) {
            if (!containsIndex(r.activatedFrogs, n)) {
                r.activatedFrogs.push_back(n);
                const SpecialLogicState* logic = c.specialLogicState();
                if (!logic || logic->currentMove() != r.realMoves) {
                    // The label names the side facing the match: with a width of 9 and index 20, a
                    // frog at 19 gets "right" and one at 11 gets "down".
                    const char* direction = n == index - 1 ? "right" : n == index + 1 ? "left" : n == index - width ? "down" : "up";
                    const std::string label =
                        config.SHOW_FROG_PRE_ANIMATION ? std::string("Activation_") + direction : std::string();
                    c.host().write(P::COMMAND_BOARD, P::BOARD_FUNCTION_ACTIVATE_CHIP, delay, n, label);
                }
            }
        }
        const uint32_t colour = BM::getChipColor(matched);
        if (colour < 1 || colour > 9) {
            continue;
        }
        if (special == BM::SPEC_TYPE_1E) {
            c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, delay, "candy_gem", 1, 1, false);
            extra += 2 * config.SWAP_ANIMATION_TIME;
            // The colour changes one swap time after delay, halfway through the two swap times
            // added to extra.
            c.updateChip(n, BM::getChipFromComponents(colour, 0, 0, 0, 0, false, 1), delay + config.SWAP_ANIMATION_TIME);
        } else if (special == BM::SPEC_TYPE_1A && BM::getChipColor(chip) == 0) {
            extra += 2 * config.SWAP_ANIMATION_TIME;
            // The counter is carried over, so colouring a countdown bomb does not restart it.
            c.updateChip(n, BM::getChipFromComponents(colour, BM::SPEC_TYPE_1A, 0, 0, BM::getChipCounter(chip), false, 2),
                         delay + config.SWAP_ANIMATION_TIME);
        }
    }
    return extra;
}

} // namespace wsp
