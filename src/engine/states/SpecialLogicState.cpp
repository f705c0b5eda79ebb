/*
 * Applies the end-of-turn rules in two passes over the board and then hands on to the next state.
 * run() lets dragons and woken frogs step through findNextCell() and collects the chocolate cells
 * and generators; checkAllField() then works on the board those steps left, deals with exits and
 * bombs, gives waiting dragons another chance and spreads chocolate. Landing cells are noted in
 * processedCustomChips so that a mover does not step twice in one run. The shared animationDelay
 * times the animations, and in this code only a step by swap moves it forward.
 */
#include "engine/states/SpecialLogicState.h"

#include "board/BitwiseMasksThread.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/GoalData.h"
#include "engine/IndexLists.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <stdexcept>
#include <string>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;
using P = GameFieldThreadProtocol;

// A step is a swap followed by a short rest, so the steps of one run play one after another.
constexpr double kStepPause = 0.3;

bool isFrog(uint32_t special) { return special == BM::SPEC_TYPE_17 || special == BM::SPEC_TYPE_18; }

// How many of the four positions from i on, up to the first that needs a look, hold a plain chip
// (no special type) and, with cells given, stand on a cell that is neither chocolate nor its
// generator: such positions are passed over together.
int32_t plainRun(const uint32_t* chips, const uint32_t* cells, std::size_t i)
{
#if defined(__SSE2__)
    // The load is unaligned because i may be any position. It reads four words, so the caller must
    // make sure that i + 4 does not pass the end of either list.
    const auto load = [i](const uint32_t* words) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i)); };
    const __m128i special = _mm_and_si128(load(chips), _mm_set1_epi32(0x1F << 5));
    // A lane becomes all ones where the special type, held in bits 5 to 9 of the chip, is not
    // zero.
    __m128i acts = _mm_xor_si128(_mm_cmpeq_epi32(special, _mm_setzero_si128()), _mm_set1_epi32(-1));
    if (cells) {
        const __m128i type = _mm_and_si128(load(cells), _mm_set1_epi32(0x1F));
        acts = _mm_or_si128(acts, _mm_or_si128(_mm_cmpeq_epi32(type, _mm_set1_epi32(static_cast<int>(BM::CELL_TYPE_4))),
                                               _mm_cmpeq_epi32(type, _mm_set1_epi32(static_cast<int>(BM::CELL_TYPE_5)))));
    }
    // The mask has four bits per position, so the lowest set bit divided by four is the first
    // position that needs a look: a special chip in the third lane leaves 8 trailing zeros and
    // gives 2.
    const auto lanes = static_cast<uint32_t>(_mm_movemask_epi8(acts));
    return lanes == 0 ? 4 : std::countr_zero(lanes) / 4;
#else
    (void)chips;
    (void)cells;
    (void)i;
    // With 0 nothing is passed over, so without SSE2 the callers test the positions one by one.
    return 0;
#endif
}

// The board's list for a scan over every position, read directly rather than through the checked
// accessors; a list shorter than the board is refused once, as those accessors would.
const std::vector<uint32_t>& boardWords(const std::vector<uint32_t>& words, int32_t area)
{
    // A negative area counts as 0, since the cast would otherwise turn it into a huge size.
    if (words.size() < static_cast<std::size_t>(std::max(area, 0))) {
        throw std::out_of_range("special logic: " + std::to_string(words.size()) + " words for a board of " +
                                std::to_string(area) + " positions");
    }
    return words;
}

} // namespace

void SpecialLogicState::run(int32_t currentMove)
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    // Must be worked out before _currentMove is overwritten: an equal number means a repeat run
    // within the same move.
    const bool dropDownChipMode = _currentMove == currentMove;
    _currentMove = currentMove;

    // processedFrogs is not cleared along with these lists, because it has to hold over the repeat
    // runs of a move.
    r.processedCustomChips.clear();
    pausedDragons.clear();
    indexesForRemoveFromPausedDragons.clear();
    c.chokolate.clear();
    chokolate_clone.clear();
    chokolateGenerators_clone.clear();

    const int32_t area = c.gamePrototypeConfig().FIELD_AREA;
    const int32_t width = c.gamePrototypeConfig().FIELD_WIDTH_CELLS;
    const std::vector<uint32_t>& chips = boardWords(c.chips(), area);
    const std::vector<uint32_t>& cells = boardWords(c.cells(), area);
    for (int32_t i = 0; i < area; ++i) {
        if (i + 4 <= area) {
            if (const int32_t plain = plainRun(chips.data(), cells.data(), static_cast<std::size_t>(i)); plain > 0) {
                // The loop's own ++i adds the last one: with i at 8 and a run of 3, i becomes 10
                // here and the next position tested is 11.
                i += plain - 1;
                continue;
            }
        }
        const uint32_t chip = chips[static_cast<std::size_t>(i)];
        const uint32_t special = BM::getChipSpecialType(chip);
        const uint32_t cellType = BM::getCellType(cells[static_cast<std::size_t>(i)]);
        // Most positions hold a plain chip on a plain cell; those are passed over at once.
        if (special == 0 && cellType != BM::CELL_TYPE_4 && cellType != BM::CELL_TYPE_5) {
            continue;
        }
        if (special == BM::SPEC_TYPE_1D) {
            // A dragon that steps right or down lands ahead of the scan and is met again. On a
            // board 9 wide, one that went from 20 to 29 is skipped at 29 because 29 is in
            // processedCustomChips.
            if (!r.boosterMode && !dropDownChipMode && !containsIndex(r.processedCustomChips, i)) {
                findNextCell(i, BM::getChipOrientation(chip), special);
            }
        } else if (isFrog(special)) {
            // findNextCell() must stay last in this condition, because it changes the board as
            // soon as it is called.
            if (containsIndex(r.activatedFrogs, i) && !containsIndex(r.processedFrogs, i) &&
                !containsIndex(r.processedCustomChips, i) && findNextCell(i, UP, special)) {
                // Marks the cell it climbed into, even when it jumped holes or left: a frog climbs
                // once per move.
                r.processedFrogs.push_back(i - width);
            }
        }
        // Cells are collected whatever chip stands on them. The controller's list stays whole for
        // the goal count, while the clone is used up by the draws in spreadChocolate().
        if (cellType == BM::CELL_TYPE_4) {
            c.chokolate.push_back(i);
            chokolate_clone.push_back(i);
        } else if (cellType == BM::CELL_TYPE_5) {
            chokolateGenerators_clone.push_back(i);
        }
    }
    // checkAllField() also calls next(), so run() must not call it again.
    checkAllField(dropDownChipMode);
}

void SpecialLogicState::destroy()
{
    if (ThreadedGameFieldLogicController* c = controller()) {
        c->chokolate.clear();
        c->waterCount = 0;
        c->wateredBedCount = 0;
    }
    chokolate_clone.clear();
    chokolateGenerators_clone.clear();
    pausedDragons.clear();
    indexesForRemoveFromPausedDragons.clear();
    _currentMove = 0;
    AbstractState::destroy();
}

// The column tests keep a step from wrapping into another row: with a width of 9, RIGHT from 8
// gives -1 and not 9. The index must be on the board.
int32_t SpecialLogicState::neighbour(int32_t index, uint32_t direction) const
{
    const GamePrototypeConfig& config = controller()->gamePrototypeConfig();
    const int32_t width = config.FIELD_WIDTH_CELLS;
    const int32_t row = index / width;
    const int32_t column = index % width;
    switch (direction) {
    case UP:
        return row > 0 ? index - width : -1;
    case RIGHT:
        return column < width - 1 ? index + 1 : -1;
    case DOWN:
        return row < config.FIELD_HEIGHT_CELLS - 1 ? index + width : -1;
    case LEFT:
        return column > 0 ? index - 1 : -1;
    default:
        return -1;
    }
}

// Returning false leaves the board as it was, so the mover can be tried again;
// processPausedDragons() relies on this.
bool SpecialLogicState::findNextCell(int32_t base, uint32_t direction, uint32_t type)
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    const GamePrototypeConfig& config = c.gamePrototypeConfig();

    int32_t n = neighbour(base, direction);
    // Empty cells are jumped, so the target can be further than one cell away: with a width of 9,
    // going up from 40 over an empty 31 reaches 22.
    while (n >= 0 && BM::isEmptyCell(c.getCellByIndex(n))) {
        n = neighbour(n, direction);
    }
    if (n < 0) {
        // Over the board edge there is no cell to slide to: a frog goes from where it stands.
        escapeChip(base, isFrog(type) ? base : -1, type);
        return true;
    }
    const uint32_t chip = c.getChipByIndex(n);
    const uint32_t cell = c.getCellByIndex(n);
    // The target must be open in three ways: no block on its chip, a simple cell type and no block
    // on the cell.
    if (BM::getChipBlockCounter(chip) > 0 || !BM::isSimpleCell(cell) || BM::getCellBlockCount(cell) > 0) {
        return false;
    }
    const uint32_t other = BM::getChipSpecialType(chip);
    if (type == BM::SPEC_TYPE_1D && other == BM::SPEC_TYPE_1D) {
        // The test keeps a dragon listed once, since processPausedDragons() calls this method
        // again for bases already on the list.
        if (!containsIndex(pausedDragons, base)) {
            pausedDragons.push_back(base);
        }
        return false;
    }
    if (isFrog(other) && (type == BM::SPEC_TYPE_1D || isFrog(type))) {
        return false;
    }
    if (!BM::canMove(chip)) {
        return false;
    }
    const uint32_t exit = BM::getCellExitForType(cell);
    // At a frog exit the mover is taken off from base instead of being swapped in, so the chip on
    // the exit cell stays where it is.
    if (exit == BM::SPEC_TYPE_17 || exit == BM::SPEC_TYPE_18) {
        escapeChip(base, n, type);
        return true;
    }
    if (type == BM::SPEC_TYPE_1D) {
        c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, r.animationDelay, "ladybug", 1, 1, false);
    }
    // The landing cell is recorded, not the base, because the later checks ask which chip now
    // standing at a position has already moved.
    r.processedCustomChips.push_back(n);
    // The swap starts at the present delay, which is advanced only afterwards. If a swap took 0.2,
    // two steps from 0 would start at 0 and 0.5.
    c.swapChips(base, n, config.SWAP_ANIMATION_TIME, false, true, r.animationDelay);
    r.animationDelay += config.SWAP_ANIMATION_TIME;
    r.animationDelay += kStepPause;
    return true;
}

// Dragons are removed as not collected, frogs as collected. In both cases base goes into
// matchResults and animationDelay is not advanced, so a later effect may start at the same time.
void SpecialLogicState::escapeChip(int32_t base, int32_t target, uint32_t type)
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    const double clock = r.animationDelay;
    // Read before removeChip(), because the effects below still need the chip's colour and its
    // full value.
    const uint32_t chip = c.getChipByIndex(base);

    if (type == BM::SPEC_TYPE_1D) {
        c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, clock, "little_dragon_poof", 1, 1, false);
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_COLLECT_EFFECT, clock, base,
                       "drag" + std::to_string(BM::getChipColor(chip)), config.movesPoint.x, config.movesPoint.y,
                       config.COLLECT_ANIMATION_TIME, 0);
        // Not collected: a dragon that flies away is no dragon caught.
        c.removeChip(base, false, clock, true, true);
        r.matchResults.push_back(base);
        return;
    }

    r.matchResults.push_back(base);
    // A frog that leaves from its own cell has no way to travel, so the effect from base to target
    // is left out.
    if (target != base) {
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_CHIP_EFFECT, 0, base, target, chip, 0);
    }
    const bool heavy = type == BM::SPEC_TYPE_17;
    GamePrototypeConfig::Point point;
    if (const auto found = config.targetPoints.find(heavy ? "Target20_type20" : "Target16_type16");
        found != config.targetPoints.end()) {
        point = found->second;
    }
    c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_COLLECT_EFFECT, clock, target, heavy ? "heavy frog" : "light frog",
                   point.x, point.y, config.COLLECT_ANIMATION_TIME, 0);
    c.removeChip(base, true, clock, true, true);
}

// Frogs, nuts and snakes are let out in every run; the tests of dropDownChipMode and boosterMode
// hold back the bombs, the waiting dragons and the chocolate.
void SpecialLogicState::checkAllField(bool dropDownChipMode)
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    const int32_t area = config.FIELD_AREA;
    const int32_t width = config.FIELD_WIDTH_CELLS;

    const std::vector<uint32_t>& chips = boardWords(c.chips(), area);
    for (int32_t i = 0; i < area; ++i) {
        if (i + 4 <= area) {
            // No cells are passed, because only special chips matter in this pass and a plain chip
            // on chocolate can be skipped.
            if (const int32_t plain = plainRun(chips.data(), nullptr, static_cast<std::size_t>(i)); plain > 0) {
                i += plain - 1;
                continue;
            }
        }
        const uint32_t chip = chips[static_cast<std::size_t>(i)];
        const uint32_t special = BM::getChipSpecialType(chip);
        if (special == 0) {
            continue;
        }
        const double clock = r.animationDelay;
        if (isFrog(special)) {
            // A frog leaves when nothing but empty cells lies between it and the top edge, even if
            // it is not in activatedFrogs. With a width of 9, a frog at 13 below an empty cell 4
            // goes from 4 to -5 and escapes.
            int32_t above = i - width;
            while (above >= 0 && BM::isEmptyCell(c.getCellByIndex(above))) {
                above -= width;
            }
            if (above < 0) {
                escapeChip(i, i, special);
            }
        } else if (special == BM::SPEC_TYPE_1A) {
            const uint32_t colour = BM::getChipColor(chip);
            if (r.boosterMode || colour == 0 || dropDownChipMode) {
                continue;
            }
            const uint32_t counter = BM::getChipCounter(chip);
            if (BM::getAdditionalData(chip) != 0) {
                // Coloured in this move: it only loses the mark and counts from the next move on.
                c.updateChip(i, BM::getChipFromComponents(colour, BM::SPEC_TYPE_1A, 0, 0, counter, false, 0), clock);
                continue;
            }
            // A bomb left at 0 expires as one at 1 does, instead of wrapping its 5-bit counter.
            const bool expires = counter <= 1;
            c.updateChipCounter(i, expires ? 0 : counter - 1, clock + config.SWAP_ANIMATION_TIME);
            if (expires) {
                c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_COLLECT_EFFECT, clock, i,
                               "bomb" + std::to_string(colour), config.movesPoint.x, config.movesPoint.y,
                               config.COLLECT_ANIMATION_TIME, 0, "Out");
                // Not collected and no exit: an expired bomb counts for nothing and ends no turn.
                c.removeChip(i, false, clock, true, true);
            }
        } else if (special == BM::SPEC_TYPE_1B || special == BM::SPEC_TYPE_1C) {
            // The exit has to be of the chip's own type, so a nut on a snake's exit stays on the
            // board.
            if (BM::getCellExitForType(c.getCellByIndex(i)) != special) {
                continue;
            }
            if (special == BM::SPEC_TYPE_1B) {
                c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, clock, "nut_fall", 1, 1, false);
            }
            c.removeChip(i, true, clock, true, true);
            r.matchResults.push_back(i);
        }
    }

    // This comes after the scan so that waiting dragons and chocolate meet the board as the steps
    // and exits have left it.
    if (!r.boosterMode && !dropDownChipMode) {
        if (!pausedDragons.empty()) {
            processPausedDragons();
        }
        if (!r.hasChocolateInMatch) {
            spreadChocolate();
        }
    }
    next();
}

// Repeats passes until none of the listed dragons can step. With dragons at 10, 11 and 12 facing
// right, 12 has already gone to 13; the first pass moves 11 to 12 and the second moves 10 to 11.
// Two dragons facing each other move in no pass, which ends the loop.
void SpecialLogicState::processPausedDragons()
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    bool moved = true;
    while (!pausedDragons.empty() && moved) {
        moved = false;
        indexesForRemoveFromPausedDragons.clear();
        // By position: a step never adds to the list, its base is already on it.
        for (std::size_t k = 0; k < pausedDragons.size(); ++k) {
            const int32_t dragon = pausedDragons[k];
            // The chip at this position has already stepped in this run. It stays on the list but
            // does not set moved, so it cannot keep the loop going.
            if (containsIndex(r.processedCustomChips, dragon)) {
                continue;
            }
            const uint32_t chip = c.getChipByIndex(dragon);
            if (findNextCell(dragon, BM::getChipOrientation(chip), BM::SPEC_TYPE_1D)) {
                indexesForRemoveFromPausedDragons.push_back(dragon);
                moved = true;
            }
        }
        // Removal waits until the pass is over, since erasing inside the loop would shift the
        // positions it counts by.
        std::erase_if(pausedDragons,
                      [this](int32_t dragon) { return containsIndex(indexesForRemoveFromPausedDragons, dragon); });
    }
}

void SpecialLogicState::spreadChocolate()
{
    ThreadedGameFieldLogicController& c = *controller();
    // Generators come first; chocolate cells spread only when no generator can.
    while (true) {
        // Chosen anew for each try, so the draw passes to the chocolate cells once the last
        // generator is used up.
        std::vector<int32_t>& sources = chokolateGenerators_clone.empty() ? chokolate_clone : chokolateGenerators_clone;
        if (sources.empty()) {
            return;
        }
        // Each draw takes its source off the list, so a source is tried once and the loop ends
        // when both lists are empty.
        const int32_t source = c.random().take(sources);
        const int32_t spread = m_generator.generate(source, c);
        if (spread >= 0) {
            // The new cell is added before the goal is reported so that the size includes it: 5
            // cells before the spread are reported as 6.
            c.chokolate.push_back(spread);
            c.gameConfig().setGoalProgress(GoalData::GOAL_TYPE_7, 0, static_cast<int32_t>(c.chokolate.size()), -1, 0);
            return;
        }
    }
}

} // namespace wsp
