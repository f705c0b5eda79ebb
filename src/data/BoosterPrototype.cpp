/*
 * Ties the configuration keys of an in-level booster to its members, its list of purchase packs
 * among them. The table is a function-local static, so it is built once, on first use, and the
 * returned reference stays valid afterwards.
 */
#include "data/BoosterPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& BoosterPrototype::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &BoosterPrototype::_ident),
                                          F::field("rewardAfterLevelIdent", &BoosterPrototype::_rewardAfterLevelIdent),
                                          F::field("rewardAmount", &BoosterPrototype::_rewardAmount),
                                          F::field("name", &BoosterPrototype::_name),
                                          F::readOnlyField("purchasePacks", &BoosterPrototype::_purchasePacks)};
    return table;
}

} // namespace wsp
