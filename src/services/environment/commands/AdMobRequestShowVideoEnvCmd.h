#pragma once

#include <functional>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Shows a rewarded advert: the opened callback when it is on screen, success when the reward is
// earned, fail when there is no advert to show.
class AdMobRequestShowVideoEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "AD_MOB_REQUEST_SHOW_VIDEO_ENV_CMD";

    AdMobRequestShowVideoEnvCmd(std::function<void()> opened, std::function<void()> reward, std::function<void()> fail)
        : BaseEnvironmentCommand(ID, std::move(reward), std::move(fail)), _opened(std::move(opened)) {}

    const std::function<void()>& getInterstitialOpenedCallBack() const { return _opened; }

private:
    std::function<void()> _opened;
};

} // namespace wsp
