#pragma once

#include <memory>
#include <string>

#include "level/AbstractGoalIconControl.h"

namespace wsp {

class CurrentGameGoalData;
class Image;

// One goal in the out-of-moves window: the goal's picture, how far the player got and whether
// the goal is met. The count is written at once (no counting tween): the window is a still
// summary. An unmet count is red through the text's colour markup; the "/" and the need keep the
// tile's colour. The tick shows a met goal, the cross an unmet one.
class GoalIconControlGetMoves : public AbstractGoalIconControl {
public:
    static constexpr const char* CONTROL_NAME = "control_getmoves_goals";
    static constexpr const char* RED_OPEN = "<font color = #FF0000>";
    static constexpr const char* RED_CLOSE = "</font>";

    explicit GoalIconControlGetMoves(const ControlArgs& args) : AbstractGoalIconControl(args) {}

    void bindParts(LayoutBindings& bindings) override;
    void partsBound() override;

    // The text the counter shows for a goal: "v" or "v/need", v in red while the goal is unmet.
    static std::string counterText(const CurrentGameGoalData& goal, bool& met);

    const std::shared_ptr<Image>& notCompletedIcon() const { return _notCompletedIcon; }
    const std::shared_ptr<LayoutGroup>& background() const { return _background; }

protected:
    void updateDisplayingValue(bool withTween) override;

private:
    std::shared_ptr<Image> _notCompletedIcon;
};

} // namespace wsp
