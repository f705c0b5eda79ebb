/*
 * Adds a type to the inherited quantity: the table extends the base table by one field, and
 * merging sums values only between records of equal type.
 */
#include "data/TypedQuantityData.h"

#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& TypedQuantityData::fields() {
    static const SerializableFields table{QuantityData::fields(),
                                          {SerializableFields::field("type", &TypedQuantityData::_type)}};
    return table;
}

void TypedQuantityData::merge(ModelAccessLevel::Key key, const TypedQuantityData& other) {
    // Two unset types also compare equal, so their values are added too.
    if (other._type == _type) increase(key, other.getValue());
}

std::string TypedQuantityData::toString() const {
    return "[TypedQuantityData type=" + _type.value_or("null") +
           ", value=" + fieldconversion::numberToText(_value) + "]";
}

} // namespace wsp
