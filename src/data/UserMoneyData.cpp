/*
 * Changes a currency's total and, for flagged changes, tracks how much of it is starting or free
 * money. The total and its event come first and the parts are settled afterwards, so a listener
 * called during the dispatch still reads the old parts.
 */
#include "data/UserMoneyData.h"

#include "core/events/UserDataEvent.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& UserMoneyData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{
        TypedQuantityData::fields(),
        {F::countField("value", &UserMoneyData::_value), F::countField("starting", &UserMoneyData::_starting),
         F::countField("free", &UserMoneyData::_free)}};
    return table;
}

std::array<std::int32_t, 2> UserMoneyData::increase(ModelAccessLevel::Key key, std::int32_t amount, bool isFree) {
    const double oldCount = _value;
    m_value(key, _value + amount);
    dispatchEventWith(UserDataEvent::MONEY_CHANGE, false,
                      Value::object({{"type", _type ? Value(*_type) : Value()}, {"count", _value}, {"oldCount", oldCount}}));

    std::array<std::int32_t, 2> taken{0, 0};
    // Without the flag the parts stay put, so the change falls on the unstored paid rest.
    if (!isFree) return taken;
    // 64-bit sums wrapped back to 32 bits, as the stored parts are 32-bit counters.
    if (amount >= 0) {
        _free = static_cast<std::int32_t>(static_cast<std::int64_t>(_free) + amount);
        return taken;
    }
    // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::int64_t spend = -static_cast<std::int64_t>(amount);
    if (_starting >= spend) {
        _starting = static_cast<std::int32_t>(_starting - spend);
        taken[0] = static_cast<std::int32_t>(spend);
        return taken;
    }
    // With starting 30 and free 50, a spend of 60 returns {30, 30} and leaves 20 free; a spend of
    // 100 returns {30, 50} and the other 20 are paid.
    taken[0] = _starting;
    const std::int64_t rest = spend - _starting;
    _starting = 0;
    if (_free > rest) {
        _free = static_cast<std::int32_t>(_free - rest);
        taken[1] = static_cast<std::int32_t>(rest);
    } else {
        // What is still missing comes from the paid part.
        taken[1] = _free;
        _free = 0;
    }
    return taken;
}

} // namespace wsp
