#pragma once

#include "engine/GoalData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <utility>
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
    // The goal of that type (for type 1, of that colour), or none. A level has a handful of goals:
    // the list is searched from its end, so a type (or colour) named twice answers with the later
    // one. Kept inline, as every collected chip and splash asks it.
    const GoalData* getGoalByTypes(int32_t type, int32_t subType = 0) const
    {
        for (auto goal = m_goals.rbegin(); goal != m_goals.rend(); ++goal) {
            if (goal->type() == type && (type != GoalData::GOAL_TYPE_1 || goal->num2 == subType)) {
                return &*goal;
            }
        }
        return nullptr;
    }
    GoalData* getGoalByTypes(int32_t type, int32_t subType = 0)
    {
        return const_cast<GoalData*>(std::as_const(*this).getGoalByTypes(type, subType));
    }

    int32_t actionType() const { return m_actionType; }
    int32_t actionParam() const { return m_actionParam; }

private:
    std::vector<GoalData> m_goals;
    int32_t m_actionType = -1;
    int32_t m_actionParam = -1;
};

} // namespace wsp
