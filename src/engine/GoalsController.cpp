/*
 * Counts what a level's goals ask for and decides when they are reached. collectChip, collectRune
 * and processCell raise the counters and send progress through GameConfig, while isGoalReached
 * compares those counters, and a few kept by the logic controller, with the targets. getGoalType
 * changes nothing: it tells which goal still open a board position would serve. The same goal data
 * is shared by all of these, and the counters run until destroy clears them.
 */
#include "engine/GoalsController.h"

#include "board/BitwiseMasksThread.h"
#include "engine/GameConfig.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>
#include <array>
#include <utility>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;

// Goal type -> the special type whose collected chips it counts, in the order collectChip reports.
constexpr std::array<std::pair<int32_t, uint32_t>, 11> kSpecialGoals{{{3, 30},
                                                                      {4, 29},
                                                                      {6, 28},
                                                                      {8, 27},
                                                                      {9, 26},
                                                                      {15, 25},
                                                                      {18, 20},
                                                                      {19, 19},
                                                                      {16, 24},
                                                                      {20, 23},
                                                                      {17, 21}}};

// The same pairs by special type (0: no goal counts it): a collect asks it for every special chip.
constexpr std::array<int32_t, 32> kGoalOfSpecial = [] {
    // The table is built at compile time, so a special type of 32 or more in the pairs would fail
    // to compile. The pair {3, 30} becomes table[30] = 3.
    std::array<int32_t, 32> table{};
    for (const auto& [type, specialType] : kSpecialGoals) {
        table[specialType] = type;
    }
    return table;
}();

// Which goal a special chip on a cell serves, by special type: the goal type, and the chip's
// additional data it needs (-1: any). Bed chips serve the watered-bed goal dry and the
// cultivation goal once watered (3), so their entry is split in getGoalType.
struct CellRule {
    // 0 means that no goal is served, which is what table entries left unset hold.
    int32_t goal = 0;
    int32_t additional = -1;
};
constexpr std::array<CellRule, 32> kCellRuleOfSpecial = [] {
    std::array<CellRule, 32> table{};
    table[30] = {3, -1};
    table[29] = {4, -1};
    table[26] = {9, -1};
    table[27] = {8, -1};
    table[24] = {16, -1};
    table[23] = {20, -1};
    table[21] = {17, -1};
    table[20] = {18, -1};
    table[19] = {19, -1};
    return table;
}();

// A key outside the table reads as 0, so a goal with a colour such as 40 in the level data has a
// count of 0 and no access past the end.
int32_t countOf(const std::array<int32_t, 32>& counts, uint32_t key) { return key < counts.size() ? counts[key] : 0; }

} // namespace

// Both objects are kept by pointer, so they must outlive this controller.
GoalsController::GoalsController(ThreadedGameFieldLogicController& controller, GoalsCollectionData& goals)
    : m_controller(&controller), m_goals(&goals)
{
    // A chip or a cell serves a few goal types at most.
    m_chipResult.reserve(8);
    m_cellResult.reserve(8);
}

// A goal already reached is treated like a missing one, which lets getGoalType move on to the next
// goal a position could serve.
const GoalData* GoalsController::openGoal(int32_t type, int32_t subType) const
{
    const GoalData* goal = m_goals->getGoalByTypes(type, subType);
    return goal && !isGoalReached(*goal) ? goal : nullptr;
}

// The colour goes out as the sub-type, so goals of type 1 with different colours are reported
// separately.
void GoalsController::progress(const GoalData& goal, int32_t value, double delay)
{
    m_controller->gameConfig().setGoalProgress(goal.type(), goal.num2, value, goal.num1, delay);
}

// Returns the goal types the chip serves, including goals already reached. With doAction false
// nothing is counted or sent, so it can be used to ask in advance. The result is a shared buffer
// that the next call overwrites; copy it to keep it longer.
const std::vector<int32_t>& GoalsController::collectChip(uint32_t chip, double delay, bool doAction)
{
    m_chipResult.clear();
    const uint32_t colour = BM::getChipColor(chip);
    if (colour > 0) {
        if (doAction) {
            // Counted even if the level has no goal for this colour; only the progress event
            // depends on a goal.
            ++m_byColour[colour];
        }
        if (const GoalData* goal = m_goals->getGoalByTypes(GoalData::GOAL_TYPE_1, static_cast<int32_t>(colour))) {
            if (doAction) {
                progress(*goal, countOf(m_byColour, colour), delay);
            }
            m_chipResult.push_back(GoalData::GOAL_TYPE_1);
        }
    }
    const uint32_t special = BM::getChipSpecialType(chip);
    if (special > 0) {
        if (doAction) {
            ++m_bySpecialType[special];
        }
        // Only the goal of this special type is looked up: every bomb of a blast is collected.
        if (const int32_t type = special < kGoalOfSpecial.size() ? kGoalOfSpecial[special] : 0; type != 0) {
            if (const GoalData* goal = m_goals->getGoalByTypes(type)) {
                if (doAction) {
                    progress(*goal, countOf(m_bySpecialType, special), delay);
                }
                m_chipResult.push_back(type);
            }
        }
    }
    // Unlike colours and special types, marked chips are counted only when the level has a goal of
    // type 12.
    if (BM::isChipGoal(chip)) {
        if (const GoalData* goal = m_goals->getGoalByTypes(GoalData::GOAL_TYPE_12)) {
            if (doAction) {
                ++m_goalChips;
                progress(*goal, m_goalChips, delay);
            }
            m_chipResult.push_back(GoalData::GOAL_TYPE_12);
        }
    }
    // This test is separate from the special type above: any chip with additional data 1 raises
    // the SPEC_TYPE_1E count, from which progress of goal type 3 is sent.
    if (BM::getAdditionalData(chip) == 1) {
        if (doAction) {
            ++m_bySpecialType[BM::SPEC_TYPE_1E];
        }
        if (const GoalData* goal = m_goals->getGoalByTypes(GoalData::GOAL_TYPE_3)) {
            if (doAction) {
                progress(*goal, countOf(m_bySpecialType, BM::SPEC_TYPE_1E), delay);
            }
            m_chipResult.push_back(GoalData::GOAL_TYPE_3);
        }
    }
    return m_chipResult;
}

void GoalsController::collectRune(double delay)
{
    ++m_runes;
    if (const GoalData* goal = m_goals->getGoalByTypes(GoalData::GOAL_TYPE_5)) {
        progress(*goal, m_runes, delay);
    }
}

// The branches exclude each other, so a cell yields at most one goal type, the first that matches.
// The wall and glass tests look for a count of exactly 1, the last layer, so call this before the
// cell's count is lowered; at 0 they no longer match. The collect flag matters only to the last
// branch, for marked cells. As in collectChip, the returned buffer is reused by the next call.
const std::vector<int32_t>& GoalsController::processCell(int32_t index, bool collect, double delay, bool doAction)
{
    m_cellResult.clear();
    const uint32_t cell = m_controller->getCellByIndex(index);
    // A chip's own block counter protects the cell beneath: while it is above 0, neither a wall
    // nor glass is counted.
    const bool noRope = BM::getChipBlockCounter(m_controller->getChipByIndex(index)) == 0;
    const bool lastWallLayer = BM::getCellType(cell) == BM::CELL_TYPE_2 && BM::getCellBlockCount(cell) == 1 && noRope;

    if (BM::getCellType(cell) == BM::CELL_TYPE_4) {
        if (doAction) {
            // A reference, not a copy: erasing here shortens the controller's own list, which
            // isGoalReached checks for being empty. The size sent below is thus what remains, so
            // clearing one of 3 cells sends 2.
            std::vector<int32_t>& chocolate = m_controller->chokolate;
            if (auto found = std::find(chocolate.begin(), chocolate.end(), index); found != chocolate.end()) {
                chocolate.erase(found);
            }
            // Sent whether or not the level has a chocolate goal: the screen shows the count anyway.
            m_controller->gameConfig().setGoalProgress(GoalData::GOAL_TYPE_7, 0, static_cast<int32_t>(chocolate.size()),
                                                       -1, delay);
            // A marked cell under chocolate is added to the count for goal type 2 here, because
            // this branch keeps the last one from running. No progress event for that goal is sent
            // at this point.
            if (BM::isCellGoal(cell)) {
                ++m_goalCells;
            }
        }
        // Reported even when the level has no goal of type 7, unlike the other branches, which
        // need their goal to exist.
        m_cellResult.push_back(GoalData::GOAL_TYPE_7);
    } else if (const GoalData* walls = m_goals->getGoalByTypes(GoalData::GOAL_TYPE_10); walls && lastWallLayer) {
        if (doAction) {
            ++m_walls;
            progress(*walls, m_walls, delay);
        }
        m_cellResult.push_back(GoalData::GOAL_TYPE_10);
    } else if (const GoalData* colourWalls = m_goals->getGoalByTypes(GoalData::GOAL_TYPE_22);
               colourWalls && lastWallLayer && BM::getCellAdditionalData(cell) != 0) {
        if (doAction) {
            ++m_colourWalls;
            progress(*colourWalls, m_colourWalls, delay);
        }
        m_cellResult.push_back(GoalData::GOAL_TYPE_22);
    } else if (const GoalData* glass = m_goals->getGoalByTypes(GoalData::GOAL_TYPE_11);
               glass && noRope && BM::getCellGlassCounter(cell) == 1) {
        if (doAction) {
            ++m_glass;
            progress(*glass, m_glass, delay);
        }
        m_cellResult.push_back(GoalData::GOAL_TYPE_11);
    } else if (const GoalData* goalCells = m_goals->getGoalByTypes(GoalData::GOAL_TYPE_2);
               goalCells && collect && BM::isCellGoal(cell)) {
        if (doAction) {
            ++m_goalCells;
            progress(*goalCells, m_goalCells, delay);
        }
        m_cellResult.push_back(GoalData::GOAL_TYPE_2);
    }
    return m_cellResult;
}

// Tests run in order of priority and the first open goal wins; 0 means the position serves none. A
// marked cell with water gives type 2 while that goal is open and type 13 once it is reached.
int32_t GoalsController::getGoalType(int32_t index)
{
    const uint32_t cell = m_controller->getCellByIndex(index);
    const uint32_t chip = m_controller->getChipByIndex(index);
    const bool noRope = BM::getChipBlockCounter(chip) == 0;
    auto open = [this](int32_t type, int32_t subType = 0) { return openGoal(type, subType) != nullptr; };

    if (BM::isCellGoal(cell) && open(GoalData::GOAL_TYPE_2)) {
        return GoalData::GOAL_TYPE_2;
    }
    if (BM::getCellHasWater(cell) && open(GoalData::GOAL_TYPE_13)) {
        return GoalData::GOAL_TYPE_13;
    }
    if (BM::isChipGoal(chip) && open(GoalData::GOAL_TYPE_12)) {
        return GoalData::GOAL_TYPE_12;
    }
    // Any number of layers will do here, since each hit brings the wall closer to counting,
    // whereas processCell counts only the last layer.
    if (BM::getCellBlockCount(cell) > 0 && noRope && open(GoalData::GOAL_TYPE_10)) {
        return GoalData::GOAL_TYPE_10;
    }
    if (BM::getCellGlassCounter(cell) > 0 && open(GoalData::GOAL_TYPE_11)) {
        return GoalData::GOAL_TYPE_11;
    }
    if (BM::getCellType(cell) == BM::CELL_TYPE_4 && open(GoalData::GOAL_TYPE_7)) {
        return GoalData::GOAL_TYPE_7;
    }
    const uint32_t special = BM::getChipSpecialType(chip);
    const uint32_t additional = BM::getAdditionalData(chip);
    if (special > 0) {
        CellRule rule = special < kCellRuleOfSpecial.size() ? kCellRuleOfSpecial[special] : CellRule{};
        if (special == BM::SPEC_TYPE_19) {
            // Additional data 0 leads to goal 14 and 3 to goal 15. Values 1 and 2 choose the
            // second rule but fail its test for 3, so such a chip goes on to the colour test.
            rule = additional == 0 ? CellRule{14, 0} : CellRule{15, 3};
        }
        if (rule.goal != 0 && (rule.additional < 0 || additional == static_cast<uint32_t>(rule.additional)) &&
            open(rule.goal)) {
            return rule.goal;
        }
    } else if (additional != 0 && open(GoalData::GOAL_TYPE_3)) {
        // Reached only by chips without a special type. A special chip whose rule finds no open
        // goal skips this and may still serve a colour goal.
        return GoalData::GOAL_TYPE_3;
    }
    const uint32_t colour = BM::getChipColor(chip);
    if (colour > 0 && open(GoalData::GOAL_TYPE_1, static_cast<int32_t>(colour))) {
        return GoalData::GOAL_TYPE_1;
    }
    // A rune makes the position useful only while glass, a wall layer or a blocked chip covers it,
    // and only if nothing above has matched.
    const bool covered = BM::getCellGlassCounter(cell) > 0 || BM::getCellBlockCount(cell) > 0 || !noRope;
    if (m_controller->hasRuneByIndex(index) && covered && open(GoalData::GOAL_TYPE_5)) {
        return GoalData::GOAL_TYPE_5;
    }
    return 0;
}

bool GoalsController::isGoalReached(const GoalData& goal) const
{
    const int32_t target = goal.num1;
    // A kind never counted holds its goal back whatever the target.
    auto sparse = [target](const std::array<int32_t, 32>& counts, uint32_t key) {
        // With target 0 and nothing counted, a colour or special goal is still open, while a plain
        // counter such as m_runes passes at once because 0 >= 0.
        const int32_t count = countOf(counts, key);
        return count > 0 && count >= target;
    };
    const ThreadedGameFieldLogicController& c = *m_controller;
    switch (goal.type()) {
    case 1:
        return goal.num2 >= 0 && sparse(m_byColour, static_cast<uint32_t>(goal.num2));
    case 2:
        return m_goalCells >= target;
    case 5:
        return m_runes >= target;
    // Here the target is ignored: the goal is reached when no chocolate is left. Type 21 likewise
    // waits for its count to run out.
    case 7:
        return c.chokolate.empty();
    case 10:
        return m_walls >= target;
    case 11:
        return m_glass >= target;
    case 12:
        return m_goalChips >= target;
    case 13:
        return c.waterCount >= target;
    case 14:
        return c.wateredBedCount >= target;
    case 21:
        return c.fluffCount <= 0;
    case 22:
        return m_colourWalls >= target;
    default:
        // The cases above and this table together cover types 1 to 22. A level entry without a
        // type is read as type 0, matches nothing here and so counts as reached.
        for (const auto& [type, specialType] : kSpecialGoals) {
            if (type == goal.type()) {
                return sparse(m_bySpecialType, specialType);
            }
        }
        // A type the engine does not know never holds a level back.
        return true;
    }
}

bool GoalsController::isGoalsReached() const
{
    if (m_forcedReached) {
        return true;
    }
    const auto& goals = m_goals->goals();
    // Needed because all_of is true for an empty list, which would make a level without goals
    // count as won from the start.
    if (goals.empty()) {
        return false;
    }
    return std::all_of(goals.begin(), goals.end(), [this](const GoalData& goal) { return isGoalReached(goal); });
}

// Clears only the counts held here, without sending events; the chocolate, water, bed and fluff
// state belongs to the logic controller and stays. Results returned earlier by collectChip and
// processCell become empty too, as they refer to these buffers.
void GoalsController::destroy()
{
    m_byColour.fill(0);
    m_bySpecialType.fill(0);
    m_goalCells = m_goalChips = m_runes = m_walls = m_colourWalls = m_glass = 0;
    m_chipResult.clear();
    m_cellResult.clear();
}

} // namespace wsp
