/*
 * Describes the lives record to the serializer and changes its count. increment() ends in the
 * m_value() setter, which decides whether listeners hear "change".
 */
#include "data/LiveData.h"

#include <stdexcept>

#include "core/model/SerializableFields.h"

namespace wsp {

LiveData::LiveData() {
    // These four names are also the keys in fields(), so the two lists have to stay in step.
    for (const char* name : {"value", "lastLifeTimer", "unlimLifeTimer", "savedUnlimLifeTimer"}) {
        addSerializableName(modelKey(), name);
    }
}

const SerializableFields& LiveData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::countField("value", &LiveData::_value),
                                          F::timeField("lastLifeTimer", &LiveData::_lastLifeTimer),
                                          F::readOnlyField("unlimLifeTimer", &LiveData::_unlimLifeTimer),
                                          F::timeField("savedUnlimLifeTimer", &LiveData::_savedUnlimLifeTimer)};
    return table;
}

void LiveData::m_value(ModelAccessLevel::Key, std::int32_t value) {
    if (value == _value) return;
    // Stored before the event, so a listener that reads getValue() sees the new count.
    _value = value;
    dispatchEventWith(CHANGE);
}

void LiveData::increment(ModelAccessLevel::Key key, std::int32_t delta) {
    // Adding in 64 bits keeps the sum itself from overflowing. A count of 5 with delta -1 stores
    // 4; delta 0 sends no event.
    m_value(key, static_cast<std::int32_t>(static_cast<std::int64_t>(_value) + delta));
}

LiveData::operator double() const { throw std::logic_error("please use \"value\" field of LiveData"); }

} // namespace wsp
