/*
 * Ties a level's ident and its list of attempts to their keys, in one table shared by all levels.
 */
#include "data/LevelPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& LevelPrototype::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &LevelPrototype::_ident),
                                          F::readOnlyField("attempts", &LevelPrototype::_attempts)};
    return table;
}

} // namespace wsp
