/*
 * Describes a sale to the serialization code and checks the values it can't do without. fields()
 * maps the data's keys to members, and missingRequiredField() looks at the members themselves, so
 * it is meaningful only after the data has been read into them.
 */
#include "data/sales/SalePrototype.h"

#include <cmath>

#include "core/model/SerializableFields.h"

namespace wsp {

// Gives the same table for every instance: it holds member pointers, and the object they apply to
// is supplied when the table is used.
const SerializableFields& SalePrototype::fields() {
    using F = SerializableFields;
    using S = SalePrototype;
    // Initialized on the first call and kept until the program ends, so the returned reference
    // stays valid. A key is matched by its text, so renaming a member needs no change in the data,
    // while changing a key does. A new member is not covered by the table until it gets an entry
    // here. The list-like names at the end are registered with readOnlyField, the others with
    // field.
    static const SerializableFields table{F::field("saleType", &S::_saleType),
                                          F::field("componentName", &S::_componentName),
                                          F::field("componentBtnName", &S::_componentBtnName),
                                          F::field("waitForNextTry", &S::_waitForNextTry),
                                          F::field("ident", &S::_ident),
                                          F::field("goods_ident", &S::_goodsIdent),
                                          F::field("price", &S::_price),
                                          F::field("image", &S::_image),
                                          F::field("backgroundImage", &S::_backgroundImage),
                                          F::field("controlIdent", &S::_controlIdent),
                                          F::field("startServerTime", &S::_startServerTime),
                                          F::field("maxHoursCountWhenCanStart", &S::_maxHoursCountWhenCanStart),
                                          F::field("finishDuration", &S::_finishDuration),
                                          F::field("minimal_level", &S::_minimalLevel),
                                          F::field("maximal_level", &S::_maximalLevel),
                                          F::field("cashMin", &S::_cashMin),
                                          F::field("cashMax", &S::_cashMax),
                                          F::field("cashPrice", &S::_cashPrice),
                                          F::field("cash_value", &S::_cashValue),
                                          F::field("notLives", &S::_notLives),
                                          F::field("rewardRandomBoosterCount", &S::_rewardRandomBoosterCount),
                                          F::field("transactionCount", &S::_transactionCount),
                                          F::field("qualifyingCondition", &S::_qualifyingCondition),
                                          F::field("weight", &S::_weight),
                                          F::field("amount_of_discount", &S::_amountOfDiscount),
                                          F::field("cooldown_hours", &S::_cooldownHours),
                                          F::field("duration", &S::_duration),
                                          F::field("level_reason", &S::_levelReason),
                                          F::field("includeInRandomChoose", &S::_includeInRandomChoose),
                                          F::field("activateDelayByFrame", &S::_activateDelayByFrame),
                                          F::readOnlyField("atlasesName", &S::_atlasesName),
                                          F::readOnlyField("animationAtlasesName", &S::_animationAtlasesName),
                                          F::readOnlyField("family", &S::_family),
                                          F::readOnlyField("blockersType", &S::_blockersType),
                                          F::readOnlyField("backgroundIndets", &S::_backgroundIndets),
                                          F::readOnlyField("salesThatParticipateInRandomized",
                                                           &S::_salesThatParticipateInRandomized),
                                          F::readOnlyField("triggers", &S::_triggers),
                                          F::readOnlyField("saleProductPrototypeIdents", &S::_saleProductPrototypeIdents),
                                          F::readOnlyField("reward_ids", &S::_rewardIds)};
    return table;
}

// Returns the key of the first value that fails, in the order of the checks, or nullopt when all
// four pass. With a sale type set, a duration of 24 and a cooldown of NaN it gives
// "cooldown_hours"; were the duration NaN as well, only "duration" would be named.
std::optional<std::string> SalePrototype::missingRequiredField() const {
    // An empty type counts as missing, just like an absent one.
    if (!_saleType || _saleType->empty()) return "saleType";
    // For the numbers, NaN and infinity count as missing. Zero and negative values pass, so a
    // caller that needs a positive duration has to check that itself.
    if (!std::isfinite(_duration)) return "duration";
    if (!std::isfinite(_cooldownHours)) return "cooldown_hours";
    if (!std::isfinite(_amountOfDiscount)) return "amount_of_discount";
    return std::nullopt;
}

} // namespace wsp
