#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class CurrentGameGoalData;
class Image;
class LayoutGroup;
class QuavlePlayer;
class Scheduler;
class TextField;

// One goal of the level as a small tile: the goal's picture (or its animation), a counter and a
// tick. Subclasses decide what number the counter shows and how it moves.
//
// The picture is picked as GoalPictures says. While the content is hidden the tile neither counts
// nor animates; showing it jumps to the current value.
class AbstractGoalIconControl : public BaseControl {
public:
    explicit AbstractGoalIconControl(const ControlArgs& args);
    ~AbstractGoalIconControl() override;

    void bindParts(LayoutBindings& bindings) override;

    virtual void init(std::shared_ptr<CurrentGameGoalData> data, bool displayTargetsLeftMode = false);
    void setContentVisible(bool value = true);

    const std::shared_ptr<DisplayObject>& actualIcon() const { return _actualIcon; }
    const std::shared_ptr<QuavlePlayer>& animation() const { return _animation; }
    const std::shared_ptr<CurrentGameGoalData>& data() const { return _data; }
    bool contentVisible() const { return !_suspended; }

    double displayingValue() const { return _displayingValue; }
    virtual void setDisplayingValue(double value) { (void)value; }

    void setColorText(std::uint32_t rgb);
    const std::shared_ptr<Image>& separator() const { return _separator; }
    const std::shared_ptr<TextField>& counter() const { return _counetTF; }
    const std::shared_ptr<Image>& tick() const { return _tick; }

    void dispose() override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;

protected:
    // The base cancels the running value tween; subclasses then set or tween the value.
    virtual void updateDisplayingValue(bool withTween);
    void cancelValueTween();
    Scheduler* scheduler() const;
    // The container the layout's pictures sit in: the layout root, or the control itself.
    DisplayObjectContainer& pictureHolder();
    void playActivate();

    std::shared_ptr<TextField> _counetTF;
    std::shared_ptr<LayoutGroup> _background;
    std::shared_ptr<LayoutGroup> _container;
    std::shared_ptr<Image> _tick;
    std::shared_ptr<Image> _separator;

    std::shared_ptr<CurrentGameGoalData> _data;
    std::shared_ptr<DisplayObject> _actualIcon;
    std::shared_ptr<QuavlePlayer> _animation;
    double _displayingValue = 0;
    SchedulerId _valueTween = 0;
    bool _suspended = false;
    // The value tween's owner: the tile itself is a tween target, whose tweens are keyed apart.
    const int _valueOwner = 0;

private:
    void pickPicture();
    void onGoalsChange();

    ListenerId _goalListener = 0;
};

} // namespace wsp
