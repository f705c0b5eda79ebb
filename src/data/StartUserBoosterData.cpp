/*
 * Changes a start booster's count and its chosen state, and tells listeners after each such
 * change.
 */
#include "data/StartUserBoosterData.h"

#include "core/events/UserDataEvent.h"
#include "core/model/SerializableFields.h"
#include "data/RewardType.h"

namespace wsp {

const SerializableFields& StartUserBoosterData::fields() {
    static const SerializableFields table{TypedQuantityData::fields(),
                                          {SerializableFields::countField("value", &StartUserBoosterData::_value)}};
    return table;
}

void StartUserBoosterData::increase(ModelAccessLevel::Key key, double delta) {
    // Taken before the base call alters _value: using one of 5 reports a count of 4 and an old
    // count of 5.
    const double oldCount = _value;
    TypedQuantityData::increase(key, delta);
    dispatchEventWith(UserDataEvent::START_BOOSTER_CHANGE, false,
                      Value::object({{"type", RewardType::START_BOOSTER},
                                     {"subtype", _type ? Value(*_type) : Value()},
                                     {"count", _value},
                                     {"oldCount", oldCount}}));
}

void StartUserBoosterData::changeActivate() {
    _isActivated = !_isActivated;
    // Copies the new activation instead of flipping on its own, so the flags agree again after
    // deactivate() or deselect() changed just one.
    _isSelected = _isActivated;
    dispatchEventWith(CHANGE);
}

void StartUserBoosterData::forceActivate() {
    // Set, not toggled, so a booster already switched on stays on.
    _isActivated = true;
    _isSelected = true;
    dispatchEventWith(BUYED);
}

} // namespace wsp
