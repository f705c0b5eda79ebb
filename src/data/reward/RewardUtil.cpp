/*
 * Builds booster and start booster rewards through one shared helper, so the two differ only in
 * their type. The records are only created here; granting them is left to the caller.
 */
#include "data/reward/RewardUtil.h"

#include "data/RewardType.h"

namespace wsp {

namespace {

// Takes the key as a parameter because this free function does not inherit from ModelAccessLevel,
// as RewardUtil does.
std::shared_ptr<SubTypedQuantityData> reward(ModelAccessLevel::Key key, const char* type, const std::string& ident,
                                             std::int32_t quantity) {
    auto made = std::make_shared<SubTypedQuantityData>();
    made->setType(type);
    made->m_subtype(key, ident);
    made->m_value(key, quantity);
    return made;
}

} // namespace

std::shared_ptr<SubTypedQuantityData> RewardUtil::createBoosterReward(const std::string& ident, std::int32_t quantity) {
    return reward(modelKey(), RewardType::BOOSTER, ident, quantity);
}

std::shared_ptr<SubTypedQuantityData> RewardUtil::createStartBoosterReward(const std::string& ident,
                                                                          std::int32_t quantity) {
    return reward(modelKey(), RewardType::START_BOOSTER, ident, quantity);
}

} // namespace wsp
