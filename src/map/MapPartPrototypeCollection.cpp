/*
 * Binds the map parts list to its serialized names and answers lookups over it by position, by map
 * ident and by gate ident. The two ident lookups walk the list from the front, skip null entries
 * and stop at the first match, so list order decides between duplicates.
 */
#include "map/MapPartPrototypeCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MapPartPrototypeCollection::fields() {
    using F = SerializableFields;
    using M = MapPartPrototypeCollection;
    static const SerializableFields table{F::field("introAtlasCharacters", &M::_introAtlasCharacters),
                                          F::field("version", &M::_version),
                                          F::readOnlyField("mapParts", &M::_mapParts)};
    return table;
}

std::shared_ptr<IBaseData> MapPartPrototypeCollection::at(std::uint32_t index) const {
    // The size itself is already out of range: with 3 parts, index 2 gives the last one and 3
    // gives null.
    return index < _mapParts.size() ? _mapParts[index] : nullptr;
}

std::shared_ptr<MapPartPrototype> MapPartPrototypeCollection::getMapProtoByIdent(std::string_view ident) const {
    for (const auto& part : _mapParts) {
        if (part && part->m_ident() == ident) return part;
    }
    return nullptr;
}

std::optional<std::string> MapPartPrototypeCollection::getMapIdentByGateIdent(std::string_view gateIdent) const {
    for (const auto& part : _mapParts) {
        if (part && part->getGateByIdent(gateIdent)) return part->m_ident();
    }
    return std::nullopt;
}

} // namespace wsp
