#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/SerializableData.h"
#include "map/MapBackgroundPrototype.h"
#include "map/MapGatePrototype.h"
#include "map/MapItemPrototype.h"

namespace wsp {

// One map part: its background, items and gates. Items are found by ident through an index built
// after every read, since the map screen and the scenario runner look them up at every step; of
// two items of one ident the later one is found.
class MapPartPrototype : public SerializableData {
public:
    MapPartPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::MapPartPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    void readExternal(const Value& source) override;

    const std::optional<std::string>& m_ident() const { return _ident; }
    const std::vector<std::shared_ptr<MapItemPrototype>>& m_mapItems() const { return _mapItems; }
    const std::vector<std::shared_ptr<MapGatePrototype>>& m_mapGates() const { return _mapGates; }
    bool m_zoomMode() const { return _zoomMode; }
    // Null when the file gave "backgroundData": null.
    const std::shared_ptr<MapBackgroundPrototype>& m_backgroundData() const { return _backgroundData; }

    std::optional<std::string> backgroundIdent() const;
    std::int32_t backgroundHorisontalSegmentCount() const;
    std::int32_t backgroundSegmentCount() const;
    std::int32_t backgroundSegmentSize() const;

    std::uint32_t getItemsLength() const { return static_cast<std::uint32_t>(_mapItems.size()); }
    std::shared_ptr<MapItemPrototype> getItemAt(std::uint32_t index) const;
    std::shared_ptr<MapItemPrototype> getMapItemByIdent(std::string_view ident) const;
    std::shared_ptr<MapGatePrototype> getGateByIdent(std::string_view gateIdent) const;

private:
    void updateDictionaries();

    std::optional<std::string> _ident;
    std::optional<std::string> _atlasName;
    bool _zoomMode = false;
    std::shared_ptr<MapBackgroundPrototype> _backgroundData = std::make_shared<MapBackgroundPrototype>();
    std::vector<std::shared_ptr<MapItemPrototype>> _mapItems;
    std::vector<std::shared_ptr<MapGatePrototype>> _mapGates;
    std::unordered_map<std::string, std::shared_ptr<MapItemPrototype>> _itemsByIdent;
};

} // namespace wsp
