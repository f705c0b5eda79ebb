#pragma once

#include "engine/GoalData.h"

#include <cstdint>
#include <vector>

namespace wsp {

// Goal bookkeeping as the states, destroyers and the cell damage model see it.
class IGoalsController {
public:
    virtual ~IGoalsController() = default;

    // The returned lists are the controller's own, valid until the next call of the same operation.
    virtual const std::vector<int32_t>& collectChip(uint32_t chip, double delay, bool doAction = true) = 0;
    virtual void collectRune(double delay) = 0;
    virtual const std::vector<int32_t>& processCell(int32_t index, bool collect, double delay,
                                                    bool doAction = true) = 0;
    virtual bool hasGoal(int32_t index) = 0;
    virtual int32_t getGoalType(int32_t index) = 0;
    virtual bool isGoalReached(const GoalData& goal) const = 0;
    virtual bool isGoalsReached() const = 0;
    virtual void turnOnFakeGoalReached() = 0;
    virtual void destroy() = 0;
};

} // namespace wsp
