/*
 * Describes a map gate to the serializer through one static table, built on the first call and
 * shared by every gate, with both idents as plain fields and both points as read-only ones.
 */
#include "map/MapGatePrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MapGatePrototype::fields() {
    using F = SerializableFields;
    using M = MapGatePrototype;
    static const SerializableFields table{F::field("ident", &M::_ident), F::field("targetIdent", &M::_targetIdent),
                                          F::readOnlyField("position", &M::_position),
                                          F::readOnlyField("fairyPosition", &M::_fairyPosition)};
    return table;
}

} // namespace wsp
