#include "level/GoalIconControlGetMoves.h"

#include <cmath>

#include "core/events/CurrentGameDataEvent.h"
#include "data/CurrentGameGoalData.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"

namespace wsp {

GoalIconControlGetMoves::~GoalIconControlGetMoves() { stopListening(); }

void GoalIconControlGetMoves::bindParts(LayoutBindings& bindings) {
    BaseControl::bindParts(bindings);
    bindings.bind("_counetTF", _counetTF);
    bindings.bind("_tick", _tick);
    bindings.bind("_background", _background);
    bindings.bind("_notCompletedIcon", _notCompletedIcon);
}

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

void GoalIconControlGetMoves::init(std::shared_ptr<CurrentGameGoalData> data, bool displayTargetsLeftMode) {
    (void)displayTargetsLeftMode;
    stopListening();
    _data = std::move(data);
    if (!_data) return;
    const std::string ident = _data->ident().value_or("");
    DisplayObjectContainer* holder = this;
    if (numChildren() > 0) {
        if (auto* root = dynamic_cast<DisplayObjectContainer*>(getChildAt(0))) holder = root;
    }
    for (const DisplayObjectPtr& child : holder->children()) {
        if (child->name().starts_with("_target_")) child->setVisible(child->name() == ident);
    }
    if (_counetTF) _counetTF->setHtmlText(true);
    _goalListener = _data->addEventListener(CurrentGameDataEvent::GOALS_CHANGE, [this](const Event&) { redraw(); });
    redraw();
}

void GoalIconControlGetMoves::redraw() {
    if (!_data) return;
    bool met = false;
    const std::string text = counterText(*_data, met);
    if (_counetTF) _counetTF->setText(text);
    if (_tick) _tick->setVisible(met);
    if (_notCompletedIcon) _notCompletedIcon->setVisible(!met);
}

void GoalIconControlGetMoves::stopListening() {
    if (_data && _goalListener != 0) _data->removeEventListener(CurrentGameDataEvent::GOALS_CHANGE, _goalListener);
    _goalListener = 0;
}

void GoalIconControlGetMoves::dispose() {
    stopListening();
    _data.reset();
    BaseControl::dispose();
}

} // namespace wsp
