/*
 * Extends the sub-typed quantity's field table with an ident and a comment, and prints a reward as
 * text.
 */
#include "data/RewardPrototype.h"

#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& RewardPrototype::fields() {
    using F = SerializableFields;
    // Starting from the base table keeps the inherited fields without listing them again.
    static const SerializableFields table{
        SubTypedQuantityData::fields(),
        {F::field("ident", &RewardPrototype::_ident), F::field("comment", &RewardPrototype::_comment)}};
    return table;
}

std::string RewardPrototype::toString() const {
    // An absent text prints as null, just like a text that really is "null".
    return "[RewardPrototype type=" + _type.value_or("null") + ", value=" + fieldconversion::numberToText(_value) +
           ", subtype=" + _subtype.value_or("null") + ", ident=" + _ident.value_or("null") +
           ", comment=" + _comment.value_or("null") + "]";
}

} // namespace wsp
