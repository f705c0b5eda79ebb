/*
 * Ties the ident, title key and description key of a hint to its members, in one table built on
 * first use and shared by all hints.
 */
#include "data/HintPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& HintPrototype::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &HintPrototype::_ident),
                                          F::field("titleKey", &HintPrototype::_titleKey),
                                          F::field("descriptionKey", &HintPrototype::_descriptionKey)};
    return table;
}

} // namespace wsp
