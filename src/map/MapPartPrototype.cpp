/*
 * Loads one map part and answers lookups on it. readExternal reads the fields and then rebuilds
 * the ident index that getMapItemByIdent depends on. Gates are searched directly in their list,
 * and the background getters cover a background that is null.
 */
#include "map/MapPartPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MapPartPrototype::fields() {
    using F = SerializableFields;
    using M = MapPartPrototype;
    static const SerializableFields table{F::field("ident", &M::_ident),
                                          F::field("atlasName", &M::_atlasName),
                                          F::field("zoomMode", &M::_zoomMode),
                                          F::field("backgroundData", &M::_backgroundData),
                                          F::readOnlyField("mapItems", &M::_mapItems),
                                          F::readOnlyField("mapGates", &M::_mapGates)};
    return table;
}

void MapPartPrototype::readExternal(const Value& source) {
    // The index is built from _mapItems, so the read has to come first; otherwise lookups would
    // return the items held before it.
    SerializableData::readExternal(source);
    updateDictionaries();
}

void MapPartPrototype::updateDictionaries() {
    // Without the clear, items of an earlier read would still be found after a second one.
    _itemsByIdent.clear();
    for (const auto& item : _mapItems) {
        if (item) _itemsByIdent[item->getIdent()] = item;
    }
}

// A null background gives no ident here and 0 from the three getters below.
std::optional<std::string> MapPartPrototype::backgroundIdent() const {
    return _backgroundData ? _backgroundData->m_ident() : std::nullopt;
}
std::int32_t MapPartPrototype::backgroundHorisontalSegmentCount() const {
    return _backgroundData ? _backgroundData->m_segment_horisontal() : 0;
}
std::int32_t MapPartPrototype::backgroundSegmentCount() const {
    return _backgroundData ? _backgroundData->m_segment_count() : 0;
}
std::int32_t MapPartPrototype::backgroundSegmentSize() const {
    return _backgroundData ? _backgroundData->m_segment_size() : 0;
}

std::shared_ptr<MapItemPrototype> MapPartPrototype::getItemAt(std::uint32_t index) const {
    return index < _mapItems.size() ? _mapItems[index] : nullptr;
}

std::shared_ptr<MapItemPrototype> MapPartPrototype::getMapItemByIdent(std::string_view ident) const {
    // The map is keyed by std::string, so the view is copied for the search. Before the first read
    // the index is empty and every lookup gives null.
    const auto found = _itemsByIdent.find(std::string(ident));
    return found == _itemsByIdent.end() ? nullptr : found->second;
}

std::shared_ptr<MapGatePrototype> MapPartPrototype::getGateByIdent(std::string_view gateIdent) const {
    for (const auto& gate : _mapGates) {
        // The first gate of an ident wins, unlike items. A gate without an ident matches nothing,
        // not even an empty gateIdent.
        if (gate && gate->m_ident() == gateIdent) return gate;
    }
    return nullptr;
}

} // namespace wsp
