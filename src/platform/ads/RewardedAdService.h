#pragma once

#include <memory>
#include <string>

#include "platform/ads/RewardedAd.h"

namespace wsp {

// The advertising service the advert mediator talks to. Error codes 0 to 3 are passing ones (the
// mediator retries them); 1 a file that is no advert, 2 the service unreachable, 3 no advert.
class RewardedAdService {
public:
    virtual ~RewardedAdService() = default;
    virtual bool isSupported() const = 0;
    virtual bool isPlatformSupported(const std::string& platform) const = 0;
    virtual void initPlatform(const std::string& platform, const std::string& appId) = 0;
    virtual bool rewardedVideosSupported() const = 0;
    virtual std::unique_ptr<RewardedAd> createRewardedAd() = 0;
    virtual AdRequest defaultRequest() const { return {}; }
};

} // namespace wsp
