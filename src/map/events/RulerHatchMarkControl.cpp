/*
 * Runs a single mark of the ruler. Pictures are centred once when the parts are bound; init then
 * chooses what is visible and remembers the current reward, which showTremble animates through the
 * scheduler. Since the tween belongs to that remembered picture, init, setCompleted and dispose
 * call stopTremble before going further.
 */
#include "map/events/RulerHatchMarkControl.h"

#include "core/ApplicationServices.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

// Expects an unrotated picture with its pivot at the top left, and must run once per picture, as a
// second run would shift it again. The pivot is in unscaled units, the position in the parent's: a
// picture shown 40 by 20 at scale 0.5 and position (100, 50) gets pivot (40, 20) and position
// (120, 60). A scale of 0 counts as 1 to avoid dividing by zero.
void centrePivot(const std::shared_ptr<Image>& picture) {
    if (!picture) return;
    const double w = picture->width(), h = picture->height();
    const double sx = picture->scaleX() != 0 ? picture->scaleX() : 1, sy = picture->scaleY() != 0 ? picture->scaleY() : 1;
    picture->setPivotX(w / sx / 2);
    picture->setPivotY(h / sy / 2);
    picture->setPosition(picture->x() + w / 2, picture->y() + h / 2);
}

} // namespace

RulerHatchMarkControl::~RulerHatchMarkControl() { stopTremble(); }

void RulerHatchMarkControl::bindParts(LayoutBindings& bindings) {
    BaseControl::bindParts(bindings);
    for (int k = 0; k < 3; ++k) bindings.bind("_reward" + std::to_string(k + 1), _reward[k]);
    bindings.bind("_completedImg", _completedImg);
    bindings.bind("_levelTf", _levelTf);
}

void RulerHatchMarkControl::partsBound() {
    for (const auto& picture : _reward) centrePivot(picture);
    centrePivot(_completedImg);
}

void RulerHatchMarkControl::init(bool completed, int rewardNumber, const std::string& levelIdent, std::int32_t stageNumber) {
    // Must come before _currentReward changes, or the old picture would keep its tween.
    stopTremble();
    for (int k = 1; k <= 3; ++k) {
        if (const auto& picture = _reward[k - 1]) {
            picture->setVisible(!completed && rewardNumber == k);
            picture->setScale(1);
        }
    }
    // A number outside 1 to 3, such as 4, shows no reward picture and leaves this null, so
    // showTremble does nothing.
    _currentReward = rewardNumber >= 1 && rewardNumber <= 3 ? _reward[rewardNumber - 1] : nullptr;
    if (_completedImg) _completedImg->setVisible(completed);
    if (_levelTf) _levelTf->setText(levelIdent);
    _eventStageNumber = stageNumber;
}

void RulerHatchMarkControl::showTremble() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler == nullptr || !_currentReward) return;
    // Starting twice thus leaves a single tween, beginning from scale 1.
    stopTremble();
    scheduler->tween(_currentReward, TREMBLE_TIME).animate("scale", TREMBLE_SCALE).setRepeatCount(0).setReverse(true);
}

Point RulerHatchMarkControl::getRewardGlobalPos() const {
    if (!_reward[0]) return localToGlobal(Point{0, 0});
    // The pivot maps to the picture's position, its middle after centring, so the result stays the
    // same at whatever scale it is shown.
    return _reward[0]->localToGlobal(Point{_reward[0]->pivotX(), _reward[0]->pivotY()});
}

Point RulerHatchMarkControl::getRewardLocalPos() const {
    if (!_reward[0]) return Point{0, 0};
    return Point{_reward[0]->x(), _reward[0]->y()};
}

void RulerHatchMarkControl::setCompleted() {
    stopTremble();
    if (_currentReward) _currentReward->setVisible(false);
    if (_completedImg) _completedImg->setVisible(true);
}

void RulerHatchMarkControl::stopTremble() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr && _currentReward) scheduler->removeTweens(_currentReward);
    // Removing a tween leaves the scale where it stopped, perhaps 1.13, so it is set back even
    // without a scheduler.
    if (_currentReward) _currentReward->setScale(1);
}

void RulerHatchMarkControl::dispose() {
    stopTremble();
    BaseControl::dispose();
}

} // namespace wsp
