/*
 * Keeps one booster's count together with its starting and free parts, and tells which part paid
 * for a spend. The count changes and the event goes out before the parts are settled, so a
 * listener called during the dispatch still reads the old parts.
 */
#include "data/UserBoosterData.h"

#include "core/events/UserDataEvent.h"
#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"

namespace wsp {

namespace {

std::int32_t wrappedSum(std::int32_t a, std::int32_t b) {
    // Adding in 64 bits avoids signed overflow; the cast then wraps, so 2147483647 + 1 becomes
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + b);
}

} // namespace

const SerializableFields& UserBoosterData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{
        SubTypedQuantityData::fields(),
        {F::countField("value", &UserBoosterData::_value), F::countField("starting", &UserBoosterData::_starting),
         F::countField("free", &UserBoosterData::_free)}};
    return table;
}

void UserBoosterData::setFree(ModelAccessLevel::Key, std::int32_t delta) { _free = wrappedSum(_free, delta); }

std::int32_t UserBoosterData::increase(ModelAccessLevel::Key key, std::int32_t amount, bool isFree) {
    const double oldCount = _value;
    m_value(key, _value + amount);
    dispatchEventWith(UserDataEvent::BOOSTER_CHANGE, false,
                      Value::object({{"type", _type ? Value(*_type) : Value()},
                                     {"subtype", _subtype ? Value(*_subtype) : Value()},
                                     {"count", _value},
                                     {"oldCount", oldCount}}));
    // Without the flag both stored parts stay as they are; only the count has moved.
    if (!isFree) return FROM_PAID;
    if (amount >= 0) {
        _free = wrappedSum(_free, amount);
        return FROM_PAID;
    }
    if (_starting > 0) {
        // The whole spend goes to the starting part, even past 0.
        _starting = wrappedSum(_starting, amount);
        return FROM_STARTING;
    }
    // A spend is not split between parts: with starting 0 and free 3, an amount of -2 leaves free
    // at 1, while -5 leaves it at 3 and counts as paid.
    if (static_cast<std::int64_t>(_free) + amount >= 0) {
        _free = wrappedSum(_free, amount);
        return FROM_FREE;
    }
    return FROM_PAID;
}

std::string UserBoosterData::toString() const {
    return "[UserBoosterData type=" + _type.value_or("null") + ", value=" + fieldconversion::numberToText(_value) +
           ", subtype=" + _subtype.value_or("null") + ", free=" + std::to_string(_free) + "]";
}

} // namespace wsp
