#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/BaseController.h"
#include "core/IVideoAdController.h"
#include "core/environment/VideoAdData.h"
#include "platform/anim/Scheduler.h"
#include "platform/core/Value.h"

namespace wsp {

class IEnvironmentController;
class UserVideoAdCollectionData;
class UserVideoAdData;

// Decides whether a placement may offer a rewarded video (segment, advert loaded, placement on,
// targeting, cool-down), requests the show under the busy overlay with a response time-out that
// ends in the error window, pays the current step of the placement's reward cycle through the
// take-reward window and advances the cycle (its last step starts the cool-down).
//
// The show request raises the overlay, starts the time-out and sends its record before the
// command, so an advert service that fails inside the command hides the overlay and shows the
// error window at once. A placement the profile has no record of gets a fresh one. A reward step
// that finds nothing to pay (an empty list, a step past a shortened one) starts the cycle again
// and pays nothing.
class VideoAdController : public BaseController, public IVideoAdController {
public:
    static constexpr std::string_view LOG_NAME = "VideoAdController";
    static constexpr char PRELOADER[] = "component_bank_preloader";
    static constexpr char ERROR_MESSAGE[] = "component_video_ad_error_message";
    static constexpr char VIDEO_BUTTON[] = "component_video_ad_btn";
    static constexpr char GET_LIVES[] = "component_get_lives";
    static constexpr char TAKE_REWARD[] = "component_take_reward";

    struct Services {
        std::shared_ptr<VideoAdData> proto;
        UserVideoAdCollectionData* records = nullptr;
        std::function<bool()> videoAdEnabled;
        std::function<IEnvironmentController*()> environment;
        std::function<double()> completedLevels;
        std::function<double()> paidCents;
        // The game's clock in milliseconds.
        std::function<double()> nowMs;
        std::function<std::optional<std::string>()> levelIdent;
        Scheduler* scheduler = nullptr;
        std::function<void(const std::string&, Value)> show;
        std::function<void(const std::string&)> hide;
        std::function<bool(const std::string&)> isOpened;
        std::function<void(Value)> sendExtraEvent;
        std::function<void()> saveUser;
    };

    VideoAdController(IBaseController* parent, Services services);
    ~VideoAdController() override;

    bool checkShowVideoAdButton(const std::string& placement) override;
    void requestShowVideo(const std::string& placement) override;
    void tryToHideVideoAdButtons() override;
    std::string_view logName() const { return LOG_NAME; }

    const std::optional<std::string>& currentVideoType() const { return _currentVideoType; }

protected:
    const Services& services() const { return _s; }

private:
    bool checkVideoLoading();
    bool checkVideoAdTargeting(const std::string& placement);
    void showPreloaderAndStartTimer();
    void interstitialOpenedCallBack();
    void rewardTakeCallback();
    void failShowVideo();
    void hidePreloadAndShowMessageAndReset();
    void updateUserVideoAdData(UserVideoAdData& record);
    void showTakeRewardComponent(const Value& reward);
    void handler_eventRewardsTaken();
    void sendStatistics(const std::string& message);
    void fullReset();
    void hidePlacementOffer();
    bool hasAdMediator() const;
    std::shared_ptr<UserVideoAdData> record(const std::string& placement);
    void cancelTimeout();

    Services _s;
    std::optional<std::string> _currentVideoType;
    Value _currentRewardQuantityData;
    bool _needShowErrorMessage = false;
    SchedulerId _loaderTimeout = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
