#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/RewardedAdService.h"
#include "services/environment/BaseEnvironmentMediator.h"

namespace wsp {

class IVideoAdController;
class Quad;
class Scheduler;
class Stage;

// The rewarded-advert mediator ("adMobMediator"). It keeps one advert loaded for the whole run
// (again after every close; after errors 0 to 3 every five seconds, never after other codes),
// answers the ready check inside sendCommand, and shows the advert under a black cover with sound
// and music silenced, giving the player's own switches back on the close — and on an error while
// showing, so a failed advert never leaves the game mute.
//
// The cover is a plain black quad: a stretched texture smears in the software renderer.
class MobileAdMobEnvironmentMediator : public BaseEnvironmentMediator {
public:
    static constexpr std::string_view LOG_NAME = "MobileAdMobEnvironmentMediator";
    static constexpr char NAME[] = "adMobMediator";
    static constexpr char PLATFORM[] = "admob";
    static constexpr char COVER_NAME[] = "black_square";
    static constexpr double DELAY_FOR_REPEAT_LOAD = 5;

    struct Services {
        RewardedAdService* ads = nullptr;
        bool googleApiAvailability = false;
        std::string appKey;
        std::string unitKey;
        std::function<IVideoAdController*()> videoAdController;
        Stage* stage = nullptr;
        Scheduler* scheduler = nullptr;
        std::function<void(bool)> muteSounds;
        std::function<void(bool)> muteMusic;
        // The player's saved switches; false without a profile.
        std::function<bool()> savedSoundMuted;
        std::function<bool()> savedMusicMuted;
        // Runs the call now in the foreground, else on the return there.
        std::function<void(std::function<void()>)> whenActive;
    };

    MobileAdMobEnvironmentMediator(IBaseController* parent, Services services);
    ~MobileAdMobEnvironmentMediator() override;

    std::string name() const override { return NAME; }
    void registerCommands(EnvironmentCommandTable& table) override;
    void processCommand(const BaseEnvironmentCommand& command) override;
    void showRewardedVideoAd();
    std::string_view logName() const { return LOG_NAME; }

    bool isLoaded() const { return _isLoaded; }
    bool hasCover() const { return _blackScreen != nullptr; }

private:
    void initialize();
    void load();
    void onLoaded();
    void onError(int code);
    void onOpened();
    void onRewarded();
    void onClosed();
    void restoreSound();
    void removeCover();
    void later(std::function<void()> call);

    Services _s;
    bool _isInited = false;
    bool _isLoaded = false;
    bool _showing = false;
    AdRequest _adRequest;
    std::unique_ptr<RewardedAd> _rewardedVideoAd;
    IVideoAdController* _videoAdController = nullptr;
    std::function<void()> _rewardTakeCallback;
    std::function<void()> _failShowVideoCallback;
    std::function<void()> _interstitialOpenedCallBack;
    std::shared_ptr<Quad> _blackScreen;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
