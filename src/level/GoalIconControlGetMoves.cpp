/*
 * Writes a goal's final standing into its tile in the out-of-moves window. counterText() decides
 * both the text and whether the goal is met, and updateDisplayingValue() sets the tick or the
 * cross from that same answer.
 */
#include "level/GoalIconControlGetMoves.h"

#include <cmath>

#include "data/CurrentGameGoalData.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void GoalIconControlGetMoves::bindParts(LayoutBindings& bindings) {
    AbstractGoalIconControl::bindParts(bindings);
    bindings.bind("_notCompletedIcon", _notCompletedIcon);
}

void GoalIconControlGetMoves::partsBound() {
    AbstractGoalIconControl::partsBound();
    // Without HTML text the colour tags from counterText() would appear as plain characters.
    if (_counetTF) _counetTF->setHtmlText(true);
}

// With need 20, 15 gives a red 15 followed by "/20", and 20 gives a plain "20/20". With need -1
// the amount counts down, so 3 is red and 0 is met.
std::string GoalIconControlGetMoves::counterText(const CurrentGameGoalData& goal, bool& met) {
    const auto v = static_cast<long long>(std::llround(static_cast<double>(goal.dialled)));
    std::string shown = std::to_string(v);
    std::string rest;
    if (goal.need == -1) {
        met = v <= 0;
    } else {
        met = v >= goal.need;
        rest = "/" + std::to_string(goal.need);
    }
    if (!met) shown = std::string(RED_OPEN) + shown + RED_CLOSE;
    return shown + rest;
}

void GoalIconControlGetMoves::updateDisplayingValue(bool withTween) {
    AbstractGoalIconControl::updateDisplayingValue(withTween);
    if (!_data) return;
    bool met = false;
    const std::string text = counterText(*_data, met);
    // Stored directly instead of through setDisplayingValue(), as the text here is made by
    // counterText().
    _displayingValue = _data->dialled;
    if (_counetTF) {
        _counetTF->setVisible(true);
        _counetTF->setText(text);
    }
    if (_tick) _tick->setVisible(met);
    if (_notCompletedIcon) _notCompletedIcon->setVisible(!met);
}

} // namespace wsp
