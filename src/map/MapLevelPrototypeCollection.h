#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/ILevelPrototypeCollection.h"
#include "map/MapLevelPrototype.h"

namespace wsp {

// The map game's level list: the main levels in order, chained by their "next" idents, and the
// levels outside the main sequence, which count for lookups but not for the length.
class MapLevelPrototypeCollection : public SerializableData, public ILevelPrototypeCollection {
public:
    std::string_view fullClassName() const override { return "wsp::MapLevelPrototypeCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_levelPrototypes.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    std::shared_ptr<LevelPrototype> byIdent(std::string_view ident) const override;
    std::optional<std::string> getNextIdent(std::string_view ident) const override;

    const std::vector<std::shared_ptr<MapLevelPrototype>>& m_levelPrototypes() const { return _levelPrototypes; }
    const std::vector<std::shared_ptr<MapLevelPrototype>>& m_additionalLevelPrototypes() const {
        return _additionalLevelPrototypes;
    }

private:
    std::shared_ptr<MapLevelPrototype> find(std::string_view ident) const;

    std::vector<std::shared_ptr<MapLevelPrototype>> _levelPrototypes;
    std::vector<std::shared_ptr<MapLevelPrototype>> _additionalLevelPrototypes;
};

} // namespace wsp
