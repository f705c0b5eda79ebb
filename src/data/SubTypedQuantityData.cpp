/*
 * Adds "subtype" to the typed quantity's field table and prints the record as text.
 */
#include "data/SubTypedQuantityData.h"

#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& SubTypedQuantityData::fields() {
    static const SerializableFields table{TypedQuantityData::fields(),
                                          {SerializableFields::field("subtype", &SubTypedQuantityData::_subtype)}};
    return table;
}

std::string SubTypedQuantityData::toString() const {
    // Type and sub-type are optional, so an absent one is replaced by the word null before the
    // strings are joined.
    return "[SubTypedQuantityData type=" + _type.value_or("null") + ", value=" +
           fieldconversion::numberToText(_value) + ", subtype=" + _subtype.value_or("null") + "]";
}

} // namespace wsp
