/*
 * Ties the keys of a booster pack to its members in one table, built on the first call and shared
 * by all packs.
 */
#include "data/BoosterPackPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& BoosterPackPrototype::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("size", &BoosterPackPrototype::_size),
                                          F::field("discount", &BoosterPackPrototype::_discount),
                                          F::readOnlyField("price", &BoosterPackPrototype::_price)};
    return table;
}

} // namespace wsp
