/*
 * Ties the chip type and the number of chips to the keys "specType" and "value" in one table
 * shared by all instances.
 */
#include "data/StartBoosterConfigProto.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& StartBoosterConfigProto::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("specType", &StartBoosterConfigProto::_specType),
                                          F::field("value", &StartBoosterConfigProto::_value)};
    return table;
}

} // namespace wsp
