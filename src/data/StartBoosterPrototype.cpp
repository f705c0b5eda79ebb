/*
 * Maps a start booster's keys to its members through one shared table.
 */
#include "data/StartBoosterPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& StartBoosterPrototype::fields() {
    using F = SerializableFields;
    // The pack has the key "purchasePack" but is read through getBoosterPackPrototype(). It and
    // the config list are entered as read-only fields, unlike the texts and the amount.
    static const SerializableFields table{
        F::field("ident", &StartBoosterPrototype::_ident),
        F::field("rewardAfterLevelIdent", &StartBoosterPrototype::_rewardAfterLevelIdent),
        F::field("name", &StartBoosterPrototype::_name),
        F::field("description", &StartBoosterPrototype::_description),
        F::field("rewardAmount", &StartBoosterPrototype::_rewardAmount),
        F::readOnlyField("purchasePack", &StartBoosterPrototype::_purchasePack),
        F::readOnlyField("config", &StartBoosterPrototype::_config)};
    return table;
}

} // namespace wsp
