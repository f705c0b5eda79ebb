/*
 * Ties a map object's serialized keys to its private members and gives its position in whole
 * numbers.
 */
#include "map/BaseMapObjectPrototype.h"

#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& BaseMapObjectPrototype::fields() {
    using F = SerializableFields;
    using M = BaseMapObjectPrototype;
    // A function-local static is built once, on the first call; its entries are member pointers,
    // so one table serves all objects.
    static const SerializableFields table{F::field("ident", &M::_ident), F::field("animation", &M::_animation),
                                          F::readOnlyField("map_point", &M::_map_point)};
    return table;
}

std::int32_t BaseMapObjectPrototype::x() const { return fieldconversion::numberToInt32(_map_point.x); }
std::int32_t BaseMapObjectPrototype::y() const { return fieldconversion::numberToInt32(_map_point.y); }

} // namespace wsp
