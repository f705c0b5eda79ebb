/*
 * Ties the keys "type" and "value" to a sale trigger's members, in one table built on first use
 * and shared.
 */
#include "data/sales/SaleTriggerPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& SaleTriggerPrototype::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("type", &SaleTriggerPrototype::_type),
                                          F::field("value", &SaleTriggerPrototype::_value)};
    return table;
}

} // namespace wsp
