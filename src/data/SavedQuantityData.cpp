/*
 * Lists "value" a second time, after the base table, with a range of 0 to MAX_TIME_MS that the
 * inherited setters do not check.
 */
#include "data/SavedQuantityData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& SavedQuantityData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{QuantityData::fields(),
                                          {F::savedField("value", &SavedQuantityData::_value, 0.0, F::MAX_TIME_MS)}};
    return table;
}

} // namespace wsp
