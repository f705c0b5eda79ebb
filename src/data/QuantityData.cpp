/*
 * Changes an amount and announces it. increase() and reset() both go through the m_value() setter,
 * so neither sends "change" when the number stays the same.
 */
#include "data/QuantityData.h"

#include <stdexcept>

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& QuantityData::fields() {
    static const SerializableFields table{SerializableFields::field("value", &QuantityData::_value)};
    return table;
}

void QuantityData::m_value(ModelAccessLevel::Key, double value) {
    if (value == _value) return;
    _value = value;
    dispatchEventWith(CHANGE);
}

// From 10, an amount of -3 stores 7; no lower limit is applied here.
void QuantityData::increase(ModelAccessLevel::Key key, double amount) { m_value(key, _value + amount); }

void QuantityData::reset(ModelAccessLevel::Key key) { m_value(key, 0); }

QuantityData::operator double() const { throw std::logic_error("please use \"value\" field of QuantityData"); }

} // namespace wsp
