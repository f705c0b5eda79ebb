#pragma once

#include "engine/GoalData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <span>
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

    // The goals can be changed but not added or removed, so the type mask stays true.
    std::span<GoalData> goals() { return m_goals; }
    const std::vector<GoalData>& goals() const { return m_goals; }
    // The goal of that type (for type 1, of that colour), or none. A level has a handful of goals:
    // the list is searched from its end, so a type (or colour) named twice answers with the later
    // one. Kept inline, as every collected chip and splash asks it.
    const GoalData* getGoalByTypes(int32_t type, int32_t subType = 0) const
    {
        if (!hasType(type)) {
            return nullptr;
        }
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
    // Whether any goal has that type: one bit test for the types a level can name, so the many
    // lookups of types a level lacks end at once.
    bool hasType(int32_t type) const
    {
        if (type >= 0 && type < kMaskedTypes) {
            return (m_types >> type & 1U) != 0;
        }
        return m_unmaskedTypes && std::any_of(m_goals.begin(), m_goals.end(),
                                              [type](const GoalData& goal) { return goal.type() == type; });
    }

    int32_t actionType() const { return m_actionType; }
    int32_t actionParam() const { return m_actionParam; }

private:
    static constexpr int32_t kMaskedTypes = 64;

    std::vector<GoalData> m_goals;
    uint64_t m_types = 0;
    bool m_unmaskedTypes = false;
    int32_t m_actionType = -1;
    int32_t m_actionParam = -1;
};

} // namespace wsp
