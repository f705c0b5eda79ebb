/*
 * Gives a new HouseAd its own copy of the configuration.
 */
#include "platform/ads/HouseAdService.h"

#include "platform/ads/HouseAd.h"

namespace wsp {

std::unique_ptr<RewardedAd> HouseAdService::createRewardedAd() { return std::make_unique<HouseAd>(_config); }

} // namespace wsp
