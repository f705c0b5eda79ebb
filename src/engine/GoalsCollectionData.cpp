/*
 * Reads a level's goal array into a list in file order, together with a bit mask of the types that
 * lets lookups of absent types end early.
 */
#include "engine/GoalsCollectionData.h"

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
    m_types = 0;
    m_unmaskedTypes = false;
    m_actionType = actionType;
    m_actionParam = actionParam;
    for (const auto& goal : goals) {
        const int32_t type = intOr0(goal, "type");
        const int32_t num2 = type == GoalData::GOAL_TYPE_1 ? intOr0(goal, "val2") : 0;
        m_goals.emplace_back(type, intOr0(goal, "val1"), num2);
        // Types 0 to 63 fit the mask; another, such as 70, sets the flag that makes hasType search
        // the list.
        if (type >= 0 && type < kMaskedTypes) {
            m_types |= uint64_t{1} << type;
        } else {
            m_unmaskedTypes = true;
        }
    }
}

} // namespace wsp
