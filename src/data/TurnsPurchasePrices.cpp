/*
 * Maps a price set's ident and its two stage lists to their keys; the lists hold shared stage
 * records and are entered as read-only fields.
 */
#include "data/TurnsPurchasePrices.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& TurnsPurchasePrices::fields() {
    using F = SerializableFields;
    static const SerializableFields table{
        F::field("ident", &TurnsPurchasePrices::_ident),
        F::readOnlyField("turnsPurchaseStages_5", &TurnsPurchasePrices::_turnsPurchaseStages5),
        F::readOnlyField("turnsPurchaseStages_10", &TurnsPurchasePrices::_turnsPurchaseStages10)};
    return table;
}

} // namespace wsp
