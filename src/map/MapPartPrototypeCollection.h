#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "map/MapPartPrototype.h"

namespace wsp {

// The maps file: every map part in file order, and the characters whose animations come from the
// shared intro bundle. Map parts and gates are few, so they are found by a walk in list order.
class MapPartPrototypeCollection : public SerializableData, public ICollectionData {
public:
    std::string_view fullClassName() const override { return "wsp::MapPartPrototypeCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_introAtlasCharacters() const { return _introAtlasCharacters; }
    const std::vector<std::shared_ptr<MapPartPrototype>>& m_mapParts() const { return _mapParts; }

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_mapParts.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    std::shared_ptr<MapPartPrototype> getMapProtoByIdent(std::string_view ident) const;
    // The map part that holds the gate, or none.
    std::optional<std::string> getMapIdentByGateIdent(std::string_view gateIdent) const;

private:
    std::optional<std::string> _introAtlasCharacters;
    std::optional<std::string> _version;
    std::vector<std::shared_ptr<MapPartPrototype>> _mapParts;
};

} // namespace wsp
