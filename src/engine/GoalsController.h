#pragma once

#include "engine/GoalsCollectionData.h"
#include "engine/IGoalsController.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace wsp {

class ThreadedGameFieldLogicController;

// Counts what the destroyers and the damage model collect, answers whether a cell still serves an
// unreached goal and tells when the level's goals are all reached. Board-wide counts (chocolate,
// water, watered beds, fluff) are read from the logic controller, which keeps them; the chip
// counts by colour and by special type are sparse, so a colour never collected is "absent", which
// keeps a goal with target 0 unreached until its first chip.
class GoalsController : public IGoalsController {
public:
    GoalsController(ThreadedGameFieldLogicController& controller, GoalsCollectionData& goals);

    const std::vector<int32_t>& collectChip(uint32_t chip, double delay, bool doAction = true) override;
    void collectRune(double delay) override;
    const std::vector<int32_t>& processCell(int32_t index, bool collect, double delay, bool doAction = true) override;
    bool hasGoal(int32_t index) override { return getGoalType(index) != 0; }
    int32_t getGoalType(int32_t index) override;
    bool isGoalReached(const GoalData& goal) const override;
    bool isGoalsReached() const override;
    void turnOnFakeGoalReached() override { m_forcedReached = true; }
    void destroy() override;

private:
    // The goal of that type, present and not yet reached, or none.
    const GoalData* openGoal(int32_t type, int32_t subType = 0) const;
    void progress(const GoalData& goal, int32_t value, double delay);

    ThreadedGameFieldLogicController* m_controller;
    GoalsCollectionData* m_goals;
    // Counts by colour and by special type, both 5-bit fields of the chip word; 0 until counted.
    std::array<int32_t, 32> m_byColour{};
    std::array<int32_t, 32> m_bySpecialType{};
    int32_t m_goalCells = 0;
    int32_t m_goalChips = 0;
    int32_t m_runes = 0;
    int32_t m_walls = 0;
    int32_t m_colourWalls = 0;
    int32_t m_glass = 0;
    bool m_forcedReached = false;
    std::vector<int32_t> m_chipResult;
    std::vector<int32_t> m_cellResult;
};

} // namespace wsp
