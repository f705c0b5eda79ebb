/*
 * Builds the name-to-member table through which a moves purchase record is serialized: two plain
 * amounts and three price sets, the latter registered as read-only fields.
 */
#include "data/TurnsPurchasePrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& TurnsPurchasePrototype::fields() {
    using F = SerializableFields;
    // Built once, on the first call; later calls return the same table.
    static const SerializableFields table{F::field("amount_5", &TurnsPurchasePrototype::_amount5),
                                          F::field("amount_10", &TurnsPurchasePrototype::_amount10),
                                          F::readOnlyField("basePrice", &TurnsPurchasePrototype::_basePrice),
                                          F::readOnlyField("midPrice", &TurnsPurchasePrototype::_midPrice),
                                          F::readOnlyField("highPrice", &TurnsPurchasePrototype::_highPrice)};
    return table;
}

} // namespace wsp
