#include "engine/GoalsCollectionData.h"

#include <utility>

namespace wsp {

namespace {

int32_t intOr0(const nlohmann::json& goal, const char* key)
{
    const auto found = goal.find(key);
    return found != goal.end() && found->is_number() ? found->get<int32_t>() : 0;
}

} // namespace

void GoalsCollectionData::read(const nlohmann::json& goals, int32_t actionType, int32_t actionParam)
{
    m_goals.clear();
    m_actionType = actionType;
    m_actionParam = actionParam;
    for (const auto& goal : goals) {
        const int32_t type = intOr0(goal, "type");
        const int32_t num2 = type == GoalData::GOAL_TYPE_1 ? intOr0(goal, "val2") : 0;
        m_goals.emplace_back(type, intOr0(goal, "val1"), num2);
    }
}

GoalData* GoalsCollectionData::getGoalByTypes(int32_t type, int32_t subType)
{
    return const_cast<GoalData*>(std::as_const(*this).getGoalByTypes(type, subType));
}

const GoalData* GoalsCollectionData::getGoalByTypes(int32_t type, int32_t subType) const
{
    // A level has a handful of goals: the list is searched from its end, so a type (or colour)
    // named twice answers with the later one.
    for (auto goal = m_goals.rbegin(); goal != m_goals.rend(); ++goal) {
        if (goal->type() == type && (type != GoalData::GOAL_TYPE_1 || goal->num2 == subType)) {
            return &*goal;
        }
    }
    return nullptr;
}

} // namespace wsp
