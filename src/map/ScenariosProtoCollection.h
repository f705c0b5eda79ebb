/*
 * Keeps the scenarios in one vector and offers them in two ways: through the general collection
 * interface, where at gives the base data type, and as typed scenarios through the list or a
 * search by ident.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "map/ScenarioPrototype.h"

namespace wsp {

// The scenarios file: every scenario in file order.
class ScenariosProtoCollection : public SerializableData, public ICollectionData {
public:
    std::string_view fullClassName() const override { return "wsp::ScenariosProtoCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_mapScenarios.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    // A reference to the member, not a copy, so it must not outlive the collection. The search by
    // ident allows for null entries, and a loop over this list should too.
    const std::vector<std::shared_ptr<ScenarioPrototype>>& m_mapScenarios() const { return _mapScenarios; }
    std::shared_ptr<ScenarioPrototype> getScenarioById(std::string_view ident) const;

private:
    std::vector<std::shared_ptr<ScenarioPrototype>> _mapScenarios;
};

} // namespace wsp
