/*
 * Ties the two configuration keys of a weighted reward entry to its members, in one table built on
 * first use and shared by all entries.
 */
#include "data/sales/SaleRewardsBoosterWeight.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& SaleRewardsBoosterWeight::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("rewardProtoId", &SaleRewardsBoosterWeight::_rewardProtoId),
                                          F::field("weight", &SaleRewardsBoosterWeight::_weight)};
    return table;
}

} // namespace wsp
