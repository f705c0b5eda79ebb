/*
 * Maps the configuration keys of a player profile to its members, so that generic code can reach
 * the bounds by key. The table is a function-local static: it is built on the first call, and
 * every instance hands out the same one.
 */
#include "data/sales/SaleSettingsPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& SaleSettingsPrototype::fields() {
    using F = SerializableFields;
    using S = SaleSettingsPrototype;
    // The ten bounds start at −1, which leaves them open, while transactionCountForCheck starts at
    // 1. The sale list is the one entry registered through readOnlyField; the others use field.
    static const SerializableFields table{F::field("id", &S::_id),
                                          F::field("paymentQuantityMin", &S::_paymentQuantityMin),
                                          F::field("paymentQuantityMax", &S::_paymentQuantityMax),
                                          F::field("lifeTimeMin", &S::_lifeTimeMin),
                                          F::field("lifeTimeMax", &S::_lifeTimeMax),
                                          F::field("levelMin", &S::_levelMin),
                                          F::field("levelMax", &S::_levelMax),
                                          F::field("daysOfPoorMin", &S::_daysOfPoorMin),
                                          F::field("daysOfPoorMax", &S::_daysOfPoorMax),
                                          F::field("averageCheckMin", &S::_averageCheckMin),
                                          F::field("averageCheckMax", &S::_averageCheckMax),
                                          F::field("transactionCountForCheck", &S::_transactionCountForCheck),
                                          F::readOnlyField("suitableSalesId", &S::_suitableSalesId)};
    return table;
}

} // namespace wsp
