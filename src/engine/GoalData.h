#pragma once

#include <cstdint>

namespace wsp {

// One goal of a level: its type (1 to 22), its target count and, for colour goals, the colour.
class GoalData {
public:
    static constexpr int32_t GOAL_TYPE_1 = 1, GOAL_TYPE_2 = 2, GOAL_TYPE_3 = 3, GOAL_TYPE_4 = 4, GOAL_TYPE_5 = 5,
                             GOAL_TYPE_6 = 6, GOAL_TYPE_7 = 7, GOAL_TYPE_8 = 8, GOAL_TYPE_9 = 9, GOAL_TYPE_10 = 10,
                             GOAL_TYPE_11 = 11, GOAL_TYPE_12 = 12, GOAL_TYPE_13 = 13, GOAL_TYPE_14 = 14,
                             GOAL_TYPE_15 = 15, GOAL_TYPE_16 = 16, GOAL_TYPE_17 = 17, GOAL_TYPE_18 = 18,
                             GOAL_TYPE_19 = 19, GOAL_TYPE_20 = 20, GOAL_TYPE_21 = 21, GOAL_TYPE_22 = 22;

    GoalData(int32_t type, int32_t num1, int32_t num2) : m_type(type), num1(num1), num2(num2) {}

    int32_t type() const { return m_type; }

private:
    int32_t m_type;

public:
    // Target count.
    int32_t num1;
    // The colour of a colour goal, 0 for every other type.
    int32_t num2;
};

} // namespace wsp
