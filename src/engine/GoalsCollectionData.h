#pragma once

#include "engine/GoalData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace wsp {

// The goals of a level in file order, found by type (and by colour for colour goals). A type named
// twice stays twice in the list, each reached on its own, while a search by type finds the later
// one.
class GoalsCollectionData {
public:
    // goals: the level's checked "goals" array.
    void read(const nlohmann::json& goals, int32_t actionType = -1, int32_t actionParam = -1);

    std::vector<GoalData>& goals() { return m_goals; }
    const std::vector<GoalData>& goals() const { return m_goals; }
    // The goal of that type (for type 1, of that colour), or none.
    GoalData* getGoalByTypes(int32_t type, int32_t subType = 0);
    const GoalData* getGoalByTypes(int32_t type, int32_t subType = 0) const;

    int32_t actionType() const { return m_actionType; }
    int32_t actionParam() const { return m_actionParam; }

private:
    std::vector<GoalData> m_goals;
    int32_t m_actionType = -1;
    int32_t m_actionParam = -1;
};

} // namespace wsp
