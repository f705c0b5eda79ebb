#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "data/UserBoosterData.h"

namespace wsp {

// The profile's boosters, in the order of the base state.
class UserBoosterCollectionData : public SerializableData, public ICollectionData {
public:
    UserBoosterCollectionData() = default;

    std::string_view fullClassName() const override { return "wsp::UserBoosterCollectionData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_userBoosters.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    const std::vector<std::shared_ptr<UserBoosterData>>& userBoosters() const { return _userBoosters; }
    // The first booster of that ident, or none.
    std::shared_ptr<UserBoosterData> getUseBoosterBySubtype(std::string_view subtype) const;

    // Carries an older collection's counts over: each old booster's count and parts go to the
    // first booster of the same ident here; old boosters without one are dropped. No events: it
    // runs while a saved state is migrated, before anyone listens.
    void merge(ModelAccessLevel::Key, const UserBoosterCollectionData& old);

private:
    std::vector<std::shared_ptr<UserBoosterData>> _userBoosters;
};

} // namespace wsp
