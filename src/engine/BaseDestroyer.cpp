/*
 * Applies one hit to a board cell and queues the struck special chips, whose own effects run
 * later. destroy() changes the board through the controller, writes effects to the host and
 * records the cell in the pass's destroyResults, which makes repeat hits harmless. A special chip
 * that goes leaves its cell in a queue, with its old value and timing in tables indexed by cell.
 * startProcessSpecChips() drains that queue in rounds through the spec destroyer, and hits made
 * meanwhile join the same queue.
 */
#include "engine/BaseDestroyer.h"
#include "engine/IndexLists.h"

#include "board/BitwiseMasksThread.h"
#include "engine/CustomGeneratorsController.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/SpecDestroyer.h"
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

BaseDestroyer::BaseDestroyer(ThreadedGameFieldLogicController& controller)
    : m_controller(&controller), m_geom(controller.gamePrototypeConfig())
{
    resetTables();
}

// Reserves queue capacity alone; the tables and any queued cells stay as they are.
void BaseDestroyer::prepare(std::size_t positions)
{
    SPEC_CHIPS_DESTROYED.reserve(positions);
}

// Also drops cells still waiting in the queue and rewinds the cursor, since both refer to the old
// tables.
void BaseDestroyer::resetTables()
{
    const auto area = static_cast<std::size_t>(m_controller->gamePrototypeConfig().FIELD_AREA);
    DESTROYED_CHIPS.assign(area, 0);
    SPEC_CHIPS_DELAYS.assign(area, 0);
    SPEC_CHIPS_ADD_DELAYS.assign(area, 0);
    SPEC_CHIPS_DESTROYED.clear();
    CURRENT_SPEC_CHIPS_INDEX = 0;
}

void BaseDestroyer::destroy(int32_t index, double delay, double additionalDelay, bool showCollectAnimation,
                            bool attackShapeChips, double addCollectDelay)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    StatesResultData& r = c.statesResult();
    // A cell already struck in this pass is left alone, and so is a shape cell when the caller
    // spares shapes. The index itself is not range-checked here.
    if (r.destroyResults.contains(index) || (!attackShapeChips && containsIndex(r.shapesIndexes, index))) {
        return;
    }
    if (DESTROYED_CHIPS.size() != c.chips().size()) {
        resetTables();
    }
    const auto at = static_cast<std::size_t>(index);
    const double time = delay + additionalDelay;
    // The value is kept before the board changes, because processSpecChips() needs the chip after
    // its cell has been emptied or refilled.
    if (const uint32_t chip = c.getChipByIndex(index); chip != 0) {
        DESTROYED_CHIPS[at] = chip;
    }
    const uint32_t cell = c.getCellByIndex(index);
    // Water splashes only from a cell with no block on the cell or its chip, and once while the
    // cell stays in watersUnderDestroy.
    if (BM::getCellHasWater(cell) && BM::getCellBlockCount(cell) == 0 &&
        BM::getChipBlockCounter(c.getChipByIndex(index)) == 0 && !r.watersUnderDestroy.contains(index)) {
        splashWater(index, time);
    }

    const uint32_t chip = c.getChipByIndex(index);
    const uint32_t special = BM::getChipSpecialType(chip);
    if (!BM::canDestroy(chip)) {
        if (special == BM::SPEC_TYPE_15) {
            if (!c.goalsController().collectChip(chip, time).empty()) {
                GamePrototypeConfig::Point point;
                const auto& points = c.gamePrototypeConfig().targetPoints;
                if (const auto found = points.find("Target17_type17"); found != points.end()) {
                    point = found->second;
                }
                c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_COLLECT_EFFECT, time, index, "bouquet_" + std::to_string(BM::getChipColor(chip)), point.x, point.y,
                                       c.gamePrototypeConfig().COLLECT_ANIMATION_TIME, 0);
            }
            // This chip is not removed by the hit: it stays in place as the same type with a newly
            // drawn colour, whether or not a goal collected it.
            c.updateChip(index, BM::getChipFromComponents(c.getRandomChipColor(), BM::SPEC_TYPE_15, 0, 0, 0, false, 0),
                         time);
            r.animationDelay = std::max(r.animationDelay, time);
        } else if (special == BM::SPEC_TYPE_17 || special == BM::SPEC_TYPE_18) {
            if (!containsIndex(r.activatedFrogs, index)) {
                r.activatedFrogs.push_back(index);
                const SpecialLogicState* logic = c.specialLogicState();
                if (!logic || logic->currentMove() != r.realMoves) {
                    c.host().write(P::COMMAND_BOARD, P::BOARD_FUNCTION_ACTIVATE_CHIP, time, index);
                }
                r.animationDelay = std::max(r.animationDelay, time);
            }
        }
        // Even when the chip cannot be destroyed, the hit is still passed to removeChip if the
        // cell has glass or a block.
        if (BM::getCellGlassCounter(cell) > 0 || BM::getCellBlockCount(cell) > 0) {
            r.animationDelay = std::max(r.animationDelay, time);
            c.removeChip(index, true, r.animationDelay, showCollectAnimation, false, addCollectDelay);
        }
        // Recorded although the chip resisted, so a second blast in the same pass does not
        // collect, recolour or activate it again.
        r.destroyResults.push_back(index);
        return;
    }

    // The shared delay only grows, and the removal uses it instead of this hit's time: with
    // animationDelay at 0.5, a hit with delay 0.2 and additional 0.1 has time 0.3 but removes its
    // chip at 0.5.
    r.animationDelay = std::max(r.animationDelay, time);
    const std::vector<uint32_t>& boxes = c.customGeneratorsController().boxChipsBasket;
    // The basket must hold something before an index is drawn from its size; with an empty one the
    // chip is removed like any other.
    if (special == BM::SPEC_TYPE_16 && !boxes.empty()) {
        uint32_t drawn = boxes[c.random().index(boxes.size())];
        // A basket entry of colour 0 stands for any colour, so it gets a random one before it
        // reaches the board.
        if (BM::getChipSpecialType(drawn) != 0 && BM::getChipColor(drawn) == 0 &&
            (BM::hasColor(drawn) || BM::getChipSpecialType(drawn) == BM::SPEC_TYPE_19)) {
            drawn = BM::setChipColor(drawn, c.getRandomChipColor());
        }
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 0, "box_" + std::to_string(BM::getChipColor(chip)), "Out", index, r.animationDelay);
        c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, r.animationDelay, "rune", 1, 1, false);
        r.delaysForBoxesAdded = true;
        c.replaceChip(index, drawn, r.animationDelay);
    } else {
        c.removeChip(index, true, r.animationDelay, showCollectAnimation && !containsIndex(r.shapesIndexes, index), false,
                     addCollectDelay);
    }
    r.destroyResults.push_back(index);

    if (special > 0) {
        // The stored delay already includes the additional part, which is kept separately as well:
        // 0.2 and 0.1 are stored as 0.3 and 0.1.
        SPEC_CHIPS_DELAYS[at] = time;
        SPEC_CHIPS_ADD_DELAYS[at] = additionalDelay;
        if (special == BM::SPEC_TYPE_5) {
            SPEC_CHIPS_DESTROYED.push_back(index);
        } else {
            // The cursor counts the entries left in the running round, so a new cell lands behind
            // them but ahead of later ones. With B, A left and the cursor at 2, striking E then F
            // gives B, A, F, E. Outside a round the cursor is 0 and the newest goes first;
            // SPEC_TYPE_5 always joins the end.
            const auto cursor = std::min<std::size_t>(static_cast<std::size_t>(std::max(CURRENT_SPEC_CHIPS_INDEX, 0)),
                                                      SPEC_CHIPS_DESTROYED.size());
            SPEC_CHIPS_DESTROYED.insert(SPEC_CHIPS_DESTROYED.begin() + static_cast<std::ptrdiff_t>(cursor), index);
        }
    }
}

void BaseDestroyer::splashWater(int32_t index, double time)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    StatesResultData& r = c.statesResult();
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 0, "water_splash", nullptr, index, time);
    r.watersUnderDestroy.push_back(index);
    const MatchBoardGeomUtils::Neighbours neighbours = m_geom.neighbours(index, MatchBoardGeomUtils::SEARCH_MODE_2);
    for (std::size_t k = neighbours.count; k-- > 0;) {
        const int32_t n = neighbours.at[k];
        if (r.processedWaterIndexes.contains(n)) {
            continue;
        }
        // Marked before the checks, so a neighbour that is refused is not examined again by
        // another splash either.
        r.processedWaterIndexes.push_back(n);
        const uint32_t cell = c.getCellByIndex(n);
        if (!BM::isSimpleCell(cell) || BM::getCellBlockCount(cell) != 0 || BM::getCellGlassCounter(cell) != 0 ||
            BM::getCellHasWater(cell)) {
            continue;
        }
        // Listing the neighbour now keeps water it gains below from splashing onward if it is
        // struck later in the pass.
        r.watersUnderDestroy.push_back(n);
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_INDEX_TO_INDEX_FLY_ANIMATION, 0, "water_fp", nullptr, index, n, config.SWAP_ANIMATION_TIME, time);
        const uint32_t chip = c.getChipByIndex(n);
        if (BM::getChipSpecialType(chip) == BM::SPEC_TYPE_19) {
            // The value 3 marks a bed already watered, so it counts once; its cell gets no water
            // and does not add to waterCount.
            if (BM::getAdditionalData(chip) != 3) {
                c.updateChipAdditionalData(n, 3, time);
                ++c.wateredBedCount;
                if (const GoalData* goal = c.goals().getGoalByTypes(GoalData::GOAL_TYPE_14)) {
                    c.gameConfig().setGoalProgress(GoalData::GOAL_TYPE_14, 0, c.wateredBedCount, goal->num1, 0);
                }
            }
            continue;
        }
        ++c.waterCount;
        c.updateCell(n, BM::setCellHasWater(cell, true), time);
    }
    if (const GoalData* goal = c.goals().getGoalByTypes(GoalData::GOAL_TYPE_13)) {
        c.gameConfig().setGoalProgress(GoalData::GOAL_TYPE_13, 0, c.waterCount, goal->num1, 0);
    }
}

void BaseDestroyer::processSpecChips()
{
    // Fixes the round's length up front: cells struck during the round wait for the next one.
    CURRENT_SPEC_CHIPS_INDEX = static_cast<int32_t>(SPEC_CHIPS_DESTROYED.size());
    while (CURRENT_SPEC_CHIPS_INDEX > 0 && !SPEC_CHIPS_DESTROYED.empty()) {
        --CURRENT_SPEC_CHIPS_INDEX;
        const int32_t cell = SPEC_CHIPS_DESTROYED.front();
        // Taken out before its effect runs, because the effect may insert at the front once the
        // cursor reaches 0, and erasing afterwards would lose the new entry.
        SPEC_CHIPS_DESTROYED.erase(SPEC_CHIPS_DESTROYED.begin());
        const auto at = static_cast<std::size_t>(cell);
        m_controller->specDestroyer().destroy(cell, DESTROYED_CHIPS.at(at), SPEC_CHIPS_DELAYS.at(at),
                                              SPEC_CHIPS_ADD_DELAYS.at(at));
    }
    CURRENT_SPEC_CHIPS_INDEX = 0;
}

void BaseDestroyer::startProcessSpecChips()
{
    // Repeats until a round leaves nothing behind; chains run out because destroy() refuses cells
    // already in destroyResults.
    while (!SPEC_CHIPS_DESTROYED.empty()) {
        processSpecChips();
    }
}

} // namespace wsp
