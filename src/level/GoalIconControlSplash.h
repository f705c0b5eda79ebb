#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/geom/Point.h"

namespace wsp {

class CurrentGameGoalData;
class Image;
class QuavlePlayer;
class Scheduler;
class TextField;

// One goal card of the level-start splash ("control_splash_start_goals"): the goal's picture and
// the sentence that states it. It grows in over light beams, then flies its picture onto the
// goal's HUD tile and takes itself out of its parent.
//
// A card whose goal has no HUD tile gets no target: it fades in place instead of flying, so the
// splash still ends on time and the other cards are unaffected.
class GoalIconControlSplash : public BaseControl {
public:
    static constexpr double SMALL_SCALE = 0.33;
    static constexpr double SMALL_TEXT_SCALE = 0.1;
    static constexpr double APPEAR_DURATION = 0.43;
    static constexpr double BEAMS_DURATION = 0.6;
    static constexpr double TEXT_DELAY = 0.2;
    static constexpr double TEXT_DURATION = 0.4;
    static constexpr double FLY_DURATION = 1;
    static constexpr double TEXT_FADE_DELAY = 0.5;
    static constexpr double TEXT_FADE_DURATION = 0.3;

    explicit GoalIconControlSplash(const ControlArgs& args);
    ~GoalIconControlSplash() override;

    void bindParts(LayoutBindings& bindings) override;

    void init(std::shared_ptr<CurrentGameGoalData> data, const std::string& text);
    void setHidden();
    void setSmall();
    void appearWithBeams();
    void startAppearText();
    // Where the picture flies and how large it is drawn there, both on the stage.
    void setTweenTargetPos(Point globalPos, double scale);
    void startTweenToTarget();

    bool hasTarget() const { return _hasTarget; }
    // The flight's end in the space of the card's pictures.
    Point targetPoint() const { return _targetPoint; }
    // What flies: the animation, or the picture when the goal has none.
    DisplayObject* flyingPicture() const;
    const std::shared_ptr<DisplayObject>& actualIcon() const { return _actualIcon; }
    const std::shared_ptr<TextField>& text() const { return _counetTF; }
    const std::shared_ptr<QuavlePlayer>& beams() const { return _beams; }

    void dispose() override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;

private:
    Scheduler* scheduler() const;
    DisplayObjectContainer& pictureHolder();

    std::shared_ptr<TextField> _counetTF;
    std::shared_ptr<Image> _background;
    std::shared_ptr<Sprite> _blinkAnimation;

    std::shared_ptr<CurrentGameGoalData> _data;
    std::shared_ptr<DisplayObject> _actualIcon;
    std::shared_ptr<QuavlePlayer> _animation;
    std::shared_ptr<QuavlePlayer> _beams;
    Point _targetPoint;
    double _targetScale = 1;
    bool _hasTarget = false;
};

} // namespace wsp
