/*
 * Binds the data keys of the balance settings to the private members that hold them. The table
 * stores member pointers instead of values, so one table serves every instance.
 */
#include "data/BalancePrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& BalancePrototype::fields() {
    using F = SerializableFields;
    using B = BalancePrototype;
    // Built on the first call and reused after that, so the returned reference stays valid. Keys
    // are spelled independently of the members, as "live_recharge_ms" for _liveRechargeMs, so
    // renaming a member must leave its key as it is.
    static const SerializableFields table{
        F::field("live_recharge_ms", &B::_liveRechargeMs),
        F::field("maxLives", &B::_maxLives),
        F::field("rewardForRegularLevel", &B::_rewardForRegularLevel),
        F::field("rewardForHardLevel", &B::_rewardForHardLevel),
        F::field("poor_cash_value", &B::_poorCashValue),
        F::field("cash_for_hard_update_count", &B::_cashForHardUpdateCount),
        F::readOnlyField("maxLivesPrice", &B::_maxLivesPrice),
        F::readOnlyField("sale_prototypes", &B::_salePrototypes),
        F::readOnlyField("saleSettingsPrototypes", &B::_saleSettingsPrototypes),
        F::readOnlyField("saleRewardsBoosterWeights", &B::_saleRewardsBoosterWeights),
        F::readOnlyField("saleProductPrototype", &B::_saleProductPrototype),
        F::readOnlyField("wheelOfFortuneProto", &B::_wheelOfFortuneProto),
        F::readOnlyField("turnsPurchasePrototype", &B::_turnsPurchasePrototype)};
    return table;
}

} // namespace wsp
