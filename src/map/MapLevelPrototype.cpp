/*
 * Puts the "next" ident behind the fields of the base level record, in one table shared by all
 * levels.
 */
#include "map/MapLevelPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MapLevelPrototype::fields() {
    static const SerializableFields table{LevelPrototype::fields(),
                                          {SerializableFields::field("next", &MapLevelPrototype::_next)}};
    return table;
}

} // namespace wsp
