/*
 * Keeps a goal tile's counter and tick in step with the goal's progress. updateDisplayingValue()
 * works out the target and either jumps to it or tweens there, and both ways go through
 * setDisplayingValue(), so text and tick cannot disagree.
 */
#include "level/GoalIconControl.h"

#include <cmath>
#include <string>

#include "core/ApplicationServices.h"
#include "data/CurrentGameGoalData.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {

double GoalIconControl::targetValue() const {
    if (!_data) return 0;
    return _data->need == -1 ? _data->dialled : static_cast<double>(_data->need) - _data->dialled;
}

void GoalIconControl::updateDisplayingValue(bool withTween) {
    AbstractGoalIconControl::updateDisplayingValue(withTween);
    const double target = targetValue();
    Scheduler* s = scheduler();
    if (!withTween || s == nullptr) {
        setDisplayingValue(target);
        return;
    }
    // The distance in whole units sets the duration: from 8 to 5 is 3 units, 0.483 s. Less than
    // about half a unit rounds to 0 and is set directly, with no zero-length tween.
    const double units = std::abs(std::floor(_displayingValue - target + 0.5));
    if (units == 0) {
        setDisplayingValue(target);
        return;
    }
    Tween& tween = s->tween(&_valueOwner, units * SECONDS_PER_UNIT);
    tween.animate([this] { return _displayingValue; }, [this](double v) { setDisplayingValue(v); }, target);
    _valueTween = tween.id();
}

void GoalIconControl::setDisplayingValue(double value) {
    _displayingValue = value;
    // Rounds to the nearest whole number, so 2.6 shows 3 and 0.4 already counts as done. Progress
    // beyond the need gives a negative value, which also shows the tick.
    const double shown = std::floor(value + 0.5);
    const bool done = shown <= 0;
    if (_counetTF) {
        _counetTF->setVisible(!done);
        if (!done) _counetTF->setText(std::to_string(static_cast<long long>(shown)));
    }
    if (_tick) _tick->setVisible(done);
}

} // namespace wsp
