/*
 * Maps a stage's price and reward list to their keys through one table, built on the first call
 * and shared by every instance.
 */
#include "data/PurchaseTurnsStageBalance.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& PurchaseTurnsStageBalance::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::readOnlyField("price", &PurchaseTurnsStageBalance::_price),
                                          F::readOnlyField("rewards", &PurchaseTurnsStageBalance::_rewards)};
    return table;
}

} // namespace wsp
