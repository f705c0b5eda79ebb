#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "data/StartUserBoosterData.h"

namespace wsp {

// The profile's start boosters.
class StartUserBoosterCollectionData : public SerializableData, public ICollectionData {
public:
    StartUserBoosterCollectionData() = default;

    std::string_view fullClassName() const override { return "wsp::StartUserBoosterCollectionData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_startUserBoosters.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    const std::vector<std::shared_ptr<StartUserBoosterData>>& startUserBoosters() const { return _startUserBoosters; }
    // The first start booster of that ident, or none.
    std::shared_ptr<StartUserBoosterData> getBoosterByIdent(std::string_view ident) const;
    bool checkSelectedBooster() const;

    // Carries an older collection's counts over to the start boosters of the same ident here;
    // no events, as for the boosters.
    void merge(ModelAccessLevel::Key, const StartUserBoosterCollectionData& old);

private:
    std::vector<std::shared_ptr<StartUserBoosterData>> _startUserBoosters;
};

} // namespace wsp
