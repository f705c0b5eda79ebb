#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/BoosterPackPrototype.h"

namespace wsp {

// An in-level booster: its ident (the sub-type of the user's booster records), the level whose
// win unlocks and grants it, and the packs it is sold in.
class BoosterPrototype : public SerializableData {
public:
    BoosterPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::BoosterPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getIdent() const { return _ident; }
    const std::optional<std::string>& getRewardAfterLevelIdent() const { return _rewardAfterLevelIdent; }
    // Only the developer panel moves a booster's unlock level.
    void setRewardAfterLevelIdent(std::optional<std::string> value) { _rewardAfterLevelIdent = std::move(value); }
    std::int32_t getRewardAmount() const { return _rewardAmount; }
    const std::optional<std::string>& getName() const { return _name; }
    const std::vector<std::shared_ptr<BoosterPackPrototype>>& getPurchasePacks() const { return _purchasePacks; }

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _rewardAfterLevelIdent;
    std::int32_t _rewardAmount = 0;
    std::optional<std::string> _name;
    std::vector<std::shared_ptr<BoosterPackPrototype>> _purchasePacks;
};

} // namespace wsp
