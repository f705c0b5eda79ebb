/*
 * Picks the cells an owl strikes and sets off what it hits there. A detonation sorts the board
 * into lists once, then draws targets from them by repeated attempts, narrowing each goal's cells
 * to the most useful ones by looking at the current chips and cells. The strike goes to the base
 * destroyer, followed by the extra blast of a mark, the effects and the special chips waiting to
 * fire. Those may launch another owl and re-enter destroy, so the lists are kept per nesting
 * depth, while the targets already taken are shared by all owls through the states result.
 */
#include "engine/OwlDestroyer.h"
#include "engine/IndexLists.h"

#include "board/BitwiseMasksThread.h"
#include "engine/AreaSweep.h"
#include "engine/BombDestroyer.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/LinearBombDestroyer.h"
#include "engine/Swap2specialChips.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;
using P = GameFieldThreadProtocol;

bool isFrog(uint32_t chip)
{
    const uint32_t special = BM::getChipSpecialType(chip);
    return special == BM::SPEC_TYPE_17 || special == BM::SPEC_TYPE_18;
}

} // namespace

// Clearing a vector keeps its capacity, so the next survey at this depth fills the same memory
// again.
void OwlDestroyer::Survey::clear()
{
    water.clear();
    glass.clear();
    plain.clear();
    blockers.clear();
    best.clear();
    gathered.clear();
    for (auto& list : candidates) {
        list.clear();
    }
}

// True for a cell that is already being dealt with: one of the last two swapped, one marked as
// destroyed, or one in the current match. A strike there would be wasted.
bool OwlDestroyer::underAttack(int32_t cell) const
{
    ThreadedGameFieldLogicController& c = *m_controller;
    const auto& swap = c.swap2specialChips().swapIndexes;
    if (cell == swap[0] || cell == swap[1]) {
        return true;
    }
    const auto& destroyed = c.baseDestroyer().DESTROYED_CHIPS;
    // A cell past the end of the table counts as not destroyed, so the table may be shorter than
    // the board.
    if (static_cast<std::size_t>(cell) < destroyed.size() && destroyed[static_cast<std::size_t>(cell)] != 0) {
        return true;
    }
    return containsIndex(c.statesResult().matchResults, cell);
}

bool OwlDestroyer::targeted(int32_t cell) const
{
    return containsIndex(m_controller->statesResult().owlProcessedTargets, cell);
}

// Water can still spread from this cell: one of its eight neighbours is a plain dry cell that no
// splash of this phase has looked at.
bool OwlDestroyer::hasDryNeighbour(int32_t cell) const
{
    ThreadedGameFieldLogicController& c = *m_controller;
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    const int32_t width = config.FIELD_WIDTH_CELLS;
    const int32_t height = config.FIELD_HEIGHT_CELLS;
    const int32_t x = cell % width;
    const int32_t y = cell / width;
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t nx = x + dx;
            const int32_t ny = y + dy;
            // Column and row are checked apart because an index alone would wrap: with a width of
            // 9, the right neighbour of cell 8 would come out as cell 9, the first cell of the
            // next row.
            if ((dx == 0 && dy == 0) || nx < 0 || nx >= width || ny < 0 || ny >= height) {
                continue;
            }
            const int32_t n = ny * width + nx;
            const uint32_t word = c.getCellByIndex(n);
            if (!BM::getCellHasWater(word) && !c.statesResult().processedWaterIndexes.contains(n) &&
                BM::isSimpleCell(word) && BM::getCellBlockCount(word) == 0 && BM::getCellGlassCounter(word) == 0) {
                return true;
            }
        }
    }
    return false;
}

// Sorts the cells in a single pass. A cell may enter several lists, for instance water, glass and
// a goal's candidates, but plain and blockers exclude each other. Cells already matched or
// destroyed enter none.
void OwlDestroyer::survey(Survey& s)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    StatesResultData& r = c.statesResult();
    s.clear();
    const bool fluffGoal = c.goals().getGoalByTypes(GoalData::GOAL_TYPE_21) != nullptr;
    const auto area = static_cast<int32_t>(c.chips().size());
    for (int32_t cell = 0; cell < area; ++cell) {
        if (containsIndex(r.matchResults, cell) || r.destroyResults.contains(cell)) {
            continue;
        }
        const uint32_t word = c.getCellByIndex(cell);
        const uint32_t chip = c.getChipByIndex(cell);
        const uint32_t special = BM::getChipSpecialType(chip);
        if (BM::getCellHasWater(word)) {
            s.water.push_back(cell);
        }
        if (BM::isSimpleCell(word) && BM::getCellGlassCounter(word) > 0 && special != BM::SPEC_TYPE_15) {
            s.glass.push_back(cell);
        }
        const int32_t type = c.goalsController().getGoalType(cell);
        // The upper bound keeps the type a valid index into candidates, which holds GOAL_TYPES
        // lists.
        if (type > 0 && static_cast<std::size_t>(type) < GOAL_TYPES) {
            // A frog that is already awake or handled gains nothing from a strike, so it is no
            // candidate.
            if (!(isFrog(chip) && (containsIndex(r.activatedFrogs, cell) || containsIndex(r.processedFrogs, cell)))) {
                s.candidates[static_cast<std::size_t>(type)].push_back(cell);
            }
        } else if (type == 0 && fluffGoal && !BM::getCellHasFluff(word) && !BM::isEmptyCell(word) &&
                   BM::getCellType(word) != BM::CELL_TYPE_5 && special != BM::SPEC_TYPE_15) {
            s.candidates[GoalData::GOAL_TYPE_21].push_back(cell);
        }
        if (special == 0 && BM::getChipColor(chip) > 0 && BM::isSimpleCell(word)) {
            s.plain.push_back(cell);
        } else if (BM::getChipBlockCounter(chip) > 0 || BM::getCellBlockCount(word) > 0 ||
                   special == BM::SPEC_TYPE_16) {
            s.blockers.push_back(cell);
        }
    }
}

// Fills s.best with the preferred cells for one goal type. If none qualifies, tryChoose falls back
// to a random candidate, except for the types that set emptyWhenNone: their candidates are
// cleared, which closes that goal for the rest of this detonation.
void OwlDestroyer::findBest(Survey& s, int32_t type)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    const int32_t width = config.FIELD_WIDTH_CELLS;
    const int32_t height = config.FIELD_HEIGHT_CELLS;
    std::vector<int32_t>& candidates = s.candidates[static_cast<std::size_t>(type)];
    std::vector<int32_t>& best = s.best;
    best.clear();
    const auto open = [&](int32_t cell) { return !targeted(cell) && !underAttack(cell); };
    bool emptyWhenNone = false;
    switch (type) {
    case 1:
    case 11:
    case 12:
        for (int32_t cell : candidates) {
            if (open(cell) && BM::getChipBlockCounter(c.getChipByIndex(cell)) > 0) {
                best.push_back(cell);
            }
        }
        break;
    case 5:
        // Each draw removes its cell, so the loop ends at the first cell not under attack or when
        // the glass runs out.
        while (!s.glass.empty()) {
            const int32_t cell = c.random().take(s.glass);
            if (!underAttack(cell)) {
                best.push_back(cell);
                break;
            }
        }
        break;
    case 8:
        emptyWhenNone = true;
        for (int32_t nut : candidates) {
            // Looks for what holds the nut up: going down its column, empty and targeted cells are
            // passed over, and the first other cell decides alone. With a width of 9, a nut at 20
            // tries 29, then 38 and so on. A nut in the bottom row adds nothing.
            for (int32_t y = nut / width + 1; y < height; ++y) {
                const int32_t below = y * width + nut % width;
                if (BM::isEmptyCell(c.getCellByIndex(below)) || targeted(below)) {
                    continue;
                }
                const uint32_t chip = c.getChipByIndex(below);
                const uint32_t word = c.getCellByIndex(below);
                const bool breakable = BM::canDestroy(chip) && BM::getChipSpecialType(chip) != BM::SPEC_TYPE_1F;
                const bool reachable = BM::getChipBlockCounter(chip) > 0 || BM::getCellBlockCount(word) > 0 ||
                                       BM::isSimpleCell(word);
                if (breakable && reachable && !underAttack(below)) {
                    best.push_back(below);
                }
                break;
            }
        }
        break;
    case 9: {
        uint32_t least = UINT32_MAX;
        for (int32_t cell : candidates) {
            const uint32_t chip = c.getChipByIndex(cell);
            if (!open(cell) || BM::getChipColor(chip) == 0) {
                continue;
            }
            const uint32_t counter = BM::getChipCounter(chip);
            // A lower counter throws out the cells gathered so far, and equal ones join. Counters
            // 5, 3, 3 leave the two cells with 3.
            if (counter < least) {
                least = counter;
                best.clear();
            }
            if (counter == least) {
                best.push_back(cell);
            }
        }
        break;
    }
    case 10: {
        // Starts below zero so that a cell without blocks can still be chosen when no other has
        // more.
        int32_t most = -1;
        for (int32_t cell : candidates) {
            if (!open(cell)) {
                continue;
            }
            const int32_t blocks = BM::getCellBlockCount(c.getCellByIndex(cell));
            if (blocks > most) {
                most = blocks;
                best.clear();
            }
            if (blocks == most) {
                best.push_back(cell);
            }
        }
        break;
    }
    case 13:
        emptyWhenNone = true;
        for (int32_t cell : candidates) {
            if (open(cell) && hasDryNeighbour(cell)) {
                best.push_back(cell);
            }
        }
        break;
    case 14:
        emptyWhenNone = true;
        // Draws on the surveyed water cells rather than the candidates; the candidates only keep
        // the goal open for further attempts.
        for (int32_t cell : s.water) {
            if (!underAttack(cell) && hasDryNeighbour(cell)) {
                best.push_back(cell);
            }
        }
        break;
    case 16:
    case 20:
        emptyWhenNone = true;
        for (int32_t frog : candidates) {
            const int32_t x = frog % width;
            const int32_t row = frog / width;
            if (row == 0) {
                continue;
            }
            // Finds the nearest non-empty cell above the frog, with row 0 as the fallback. With a
            // width of 9, a frog at 29 tries 20, then 11, and otherwise takes 2.
            int32_t above = x;
            for (int32_t y = row - 1; y >= 1; --y) {
                if (!BM::isEmptyCell(c.getCellByIndex(y * width + x))) {
                    above = y * width + x;
                    break;
                }
            }
            if (targeted(above) || isFrog(c.getChipByIndex(above))) {
                continue;
            }
            // A protected cell above is struck first, to clear the frog's way; otherwise the frog
            // itself is the target.
            if (area::isProtected(c, above)) {
                if (!underAttack(above)) {
                    best.push_back(above);
                }
            } else if (open(frog)) {
                best.push_back(frog);
            }
        }
        break;
    case 21:
        emptyWhenNone = true;
        for (int32_t cell : candidates) {
            if (open(cell)) {
                best.push_back(cell);
            }
        }
        break;
    default:
        break;
    }
    if (best.empty() && emptyWhenNone) {
        candidates.clear();
    }
}

// Makes one attempt and records the cell it settles on. RETRY means that this draw failed but
// another may succeed; NO_TARGET means that the goals and the fallback lists have nothing left to
// draw from.
int32_t OwlDestroyer::tryChoose(Survey& s)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    int32_t cell = RETRY;
    if (!s.gathered.empty()) {
        // The draw is among goal types, not cells: a goal with one candidate is as likely as a
        // goal with thirty.
        const std::size_t pick = c.random().index(s.gathered.size());
        const int32_t type = s.gathered[pick];
        findBest(s, type);
        std::vector<int32_t>& candidates = s.candidates[static_cast<std::size_t>(type)];
        if (!s.best.empty()) {
            cell = s.best[c.random().index(s.best.size())];
        } else if (!candidates.empty()) {
            // Taken out of the list, so repeated attempts use the candidates up. Cells in best are
            // not removed that way, which is why the caller limits the number of attempts.
            cell = c.random().take(candidates);
        } else {
            // Dropping the spent type lets the next attempt try another goal, and the fallback
            // lists once no type is left.
            s.gathered.erase(s.gathered.begin() + static_cast<std::ptrdiff_t>(pick));
            return RETRY;
        }
    } else if (!s.water.empty() && c.goals().getGoalByTypes(GoalData::GOAL_TYPE_15) != nullptr) {
        cell = c.random().take(s.water);
    } else if (!s.blockers.empty()) {
        cell = c.random().take(s.blockers);
    } else if (!s.plain.empty()) {
        cell = c.random().take(s.plain);
    } else {
        return NO_TARGET;
    }
    std::vector<int32_t>& processed = c.statesResult().owlProcessedTargets;
    // This list is shared by all owls, so two flights do not settle on the same cell while it
    // stays listed.
    if (containsIndex(processed, cell)) {
        return RETRY;
    }
    processed.push_back(cell);
    return cell;
}

void OwlDestroyer::destroy(int32_t index, uint32_t chipData, double prevDelay, double)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    area::checkIndex(c, index, "owl");
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    // The moment the owl lands, when the extra blast of a mark and the landing effect start.
    const double hitTime = prevDelay + config.OWL_ANIMATION_TIME;
    uint32_t colour = BM::getChipColor(chipData);
    if (colour == 0) {
        colour = 1;
    }
    const uint32_t flying = BM::getChipFromComponents(colour, BM::SPEC_TYPE_5, 0, 0, 0, false, 0);

    // The surveys are held by pointer, so s stays valid when a nested owl makes this vector grow.
    if (m_surveys.size() <= m_depth) {
        m_surveys.push_back(std::make_unique<Survey>());
    }
    Survey& s = *m_surveys[m_depth];
    // Raised before anything is struck: an owl launched by the chain then surveys into the next
    // slot instead of overwriting the lists still in use here.
    ++m_depth;
    survey(s);
    const auto markAt = _specialLogicHash.find(index);
    const uint32_t mark = markAt == _specialLogicHash.end() ? 0 : markAt->second;
    const int32_t count = mark == 4 ? 4 : 1;
    bool markPending = mark != 0;
    for (int32_t k = 0; k < count; ++k) {
        // Rebuilt for every target, since earlier attempts drop types from it and use up
        // candidates. Type 0 stands for no goal and is left out.
        s.gathered.clear();
        for (std::size_t type = 1; type < GOAL_TYPES; ++type) {
            if (!s.candidates[type].empty()) {
                s.gathered.push_back(static_cast<int32_t>(type));
            }
        }
        int32_t target = RETRY;
        for (int32_t attempt = 0; attempt < MAX_TRIES && target == RETRY; ++attempt) {
            target = tryChoose(s);
        }
        if (target == NO_TARGET) {
            break;
        }
        // All attempts failed for this flight, but lists may remain, so the next flight is still
        // tried.
        if (target == RETRY) {
            continue;
        }
        c.baseDestroyer().destroy(target, prevDelay, config.OWL_ANIMATION_TIME);
        if (markPending) {
            if (mark == 1) {
                // The third argument is the line's orientation, 1 along the row and 0 along the
                // column. An owl swapped with a line of orientation 0 carries mark 2 and so fires
                // a line of orientation 0 here.
                c.linearBombDestroyer().destroy(target, 0, 1, hitTime, 0);
            } else if (mark == 2) {
                c.linearBombDestroyer().destroy(target, 0, 0, hitTime, 0);
            } else if (mark == 3) {
                c.bombDestroyer().destroy(target, 0, BombDestroyer::SMALL_BOMB_INDEXES, hitTime, 0);
            }
            // The mark belongs to the first target alone; with mark 4 the other three flights
            // strike without it. Erasing it keeps a later owl on this cell from inheriting it.
            _specialLogicHash.erase(index);
            markPending = false;
        }
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_CHIP_BEE_EFFECT, 0, index, target, flying, prevDelay);
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, "beeEffect", target, 0, hitTime);
        c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, prevDelay, "super_bee", 1, 1, false);
        // Fires the chain before the next target is chosen, and may re-enter this method.
        c.baseDestroyer().startProcessSpecChips();
    }
    s.clear();
    --m_depth;
}

// Only adds and enlarges storage, so it can be called again. Owls nested deeper than
// PREPARED_DEPTH get their survey in destroy.
void OwlDestroyer::prepare(std::size_t positions)
{
    while (m_surveys.size() < PREPARED_DEPTH) {
        m_surveys.push_back(std::make_unique<Survey>());
    }
    for (auto& s : m_surveys) {
        for (auto* list : {&s->water, &s->glass, &s->plain, &s->blockers, &s->best}) {
            list->reserve(positions);
        }
        s->gathered.reserve(GOAL_TYPES);
        for (auto& list : s->candidates) {
            list.reserve(positions);
        }
    }
}

// Must not run inside a detonation, because destroy holds a reference to one of the surveys freed
// here.
void OwlDestroyer::dispose()
{
    m_surveys.clear();
    m_depth = 0;
    _specialLogicHash.clear();
}

} // namespace wsp
