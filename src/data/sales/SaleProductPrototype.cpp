/*
 * Ties the configuration keys of a sale product to its members, so that the serialization base can
 * work on any instance through one shared table.
 */
#include "data/sales/SaleProductPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& SaleProductPrototype::fields() {
    using F = SerializableFields;
    using P = SaleProductPrototype;
    // Built once, on the first call, and shared, since member pointers do not depend on an
    // instance. The keys mix underscores and capitals and must stay exactly as the data spells
    // them. The resolved reward objects have no entry; only their idents do, through
    // readOnlyField.
    static const SerializableFields table{F::field("ident", &P::_ident),
                                          F::field("goods_ident", &P::_goodsIdent),
                                          F::field("price", &P::_price),
                                          F::field("productType", &P::_productType),
                                          F::field("animationName", &P::_animationName),
                                          F::field("amount_of_discount", &P::_amountOfDiscount),
                                          F::field("image", &P::_image),
                                          F::field("backgroundImage", &P::_backgroundImage),
                                          F::field("controlIdent", &P::_controlIdent),
                                          F::field("controlClass", &P::_controlClass),
                                          F::field("rewardControlIdent", &P::_rewardControlIdent),
                                          F::field("rewardControlClass", &P::_rewardControlClass),
                                          F::field("cash_value", &P::_cashValue),
                                          F::readOnlyField("reward_ids", &P::_rewardIds)};
    return table;
}

} // namespace wsp
