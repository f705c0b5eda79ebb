#pragma once

#include "level/AbstractGoalIconControl.h"

namespace wsp {

// The HUD's goal tile ("control_game_goals"): what is still to do, counted down at 0.161 s per
// unit, and a tick once nothing is left. A need of -1 shows the progress itself (the amount the
// scene counts down).
class GoalIconControl : public AbstractGoalIconControl {
public:
    static constexpr double SECONDS_PER_UNIT = 0.161;

    using AbstractGoalIconControl::AbstractGoalIconControl;

    void setDisplayingValue(double value) override;

    // What the counter is heading for.
    double targetValue() const;

protected:
    void updateDisplayingValue(bool withTween) override;
};

} // namespace wsp
