#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "data/RewardPrototype.h"

namespace wsp {

// The named rewards of the main configuration, in configuration order. Reading appends, so the
// same rewards read twice are held twice; lookups take the first match.
class RewardPrototypeCollection : public SerializableData, public ICollectionData {
public:
    RewardPrototypeCollection() = default;

    std::string_view fullClassName() const override { return "wsp::RewardPrototypeCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_rewardPrototypes.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    const std::vector<std::shared_ptr<RewardPrototype>>& rewardPrototypes() const { return _rewardPrototypes; }

    // The first prototype of that ident, or none.
    std::shared_ptr<RewardPrototype> getByIdent(std::string_view ident) const;

private:
    std::vector<std::shared_ptr<RewardPrototype>> _rewardPrototypes;
};

} // namespace wsp
