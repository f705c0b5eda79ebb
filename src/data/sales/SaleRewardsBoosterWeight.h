#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// One entry of the table random sale rewards are drawn from: a configured reward's ident and its
// number of tickets.
class SaleRewardsBoosterWeight : public SerializableData {
public:
    SaleRewardsBoosterWeight() = default;

    std::string_view fullClassName() const override { return "wsp::SaleRewardsBoosterWeight"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getRewardProtoId() const { return _rewardProtoId; }
    std::int32_t getWeight() const { return _weight; }

private:
    std::optional<std::string> _rewardProtoId;
    std::int32_t _weight = 0;
};

} // namespace wsp
