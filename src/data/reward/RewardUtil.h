#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/ModelAccessLevel.h"
#include "data/SubTypedQuantityData.h"

namespace wsp {

// Builds the reward records the end of a won level grants.
class RewardUtil : private ModelAccessLevel {
public:
    RewardUtil() = delete;

    static std::shared_ptr<SubTypedQuantityData> createBoosterReward(const std::string& ident, std::int32_t quantity);
    static std::shared_ptr<SubTypedQuantityData> createStartBoosterReward(const std::string& ident,
                                                                          std::int32_t quantity);
};

} // namespace wsp
