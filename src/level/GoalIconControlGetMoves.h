#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class CurrentGameGoalData;
class Image;
class TextField;

// One goal in the out-of-moves window: the goal's picture, how far the player got and whether
// the goal is met. The count is written at once (no counting tween): the window is a still
// summary. An unmet count is red through the text's colour markup; the "/" and the need keep the
// tile's colour. The tick shows a met goal, the cross an unmet one.
//
// The pictures are children of the layout root named "_target_" + kind; only the one named like
// the goal stays visible.
class GoalIconControlGetMoves : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "control_getmoves_goals";
    static constexpr const char* RED_OPEN = "<font color = #FF0000>";
    static constexpr const char* RED_CLOSE = "</font>";

    explicit GoalIconControlGetMoves(const ControlArgs& args) : BaseControl(args) {}
    ~GoalIconControlGetMoves() override;

    void bindParts(LayoutBindings& bindings) override;
    void init(std::shared_ptr<CurrentGameGoalData> data, bool displayTargetsLeftMode = false);
    void dispose() override;

    // The text the counter shows for a goal: "v" or "v/need", v in red while the goal is unmet.
    static std::string counterText(const CurrentGameGoalData& goal, bool& met);

    const std::shared_ptr<TextField>& counter() const { return _counetTF; }
    const std::shared_ptr<Image>& tick() const { return _tick; }
    const std::shared_ptr<Image>& notCompletedIcon() const { return _notCompletedIcon; }
    const std::shared_ptr<DisplayObject>& background() const { return _background; }

private:
    void redraw();
    void stopListening();

    std::shared_ptr<TextField> _counetTF;
    std::shared_ptr<Image> _tick;
    std::shared_ptr<DisplayObject> _background;
    std::shared_ptr<Image> _notCompletedIcon;
    std::shared_ptr<CurrentGameGoalData> _data;
    ListenerId _goalListener = 0;
};

} // namespace wsp
