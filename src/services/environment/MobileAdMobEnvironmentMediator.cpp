/*
 * Keeps a rewarded advert loaded and plays it on request, driven by commands from the game on one
 * side and by the advert's listener on the other. The init command creates the advert, attaches
 * the listener and starts the first load; a show command stores its callbacks, covers the stage
 * and starts the advert, whose later events silence the game, pay the reward and clean up. Work
 * that touches sound, the buttons or the reward goes through later(), which can hold it until the
 * app is active. Callbacks that may outlive the mediator test the _alive token first.
 */
#include "services/environment/MobileAdMobEnvironmentMediator.h"

#include "core/IVideoAdController.h"
#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "services/environment/commands/AdMobCheckVideoLoadingEnvironmentCommand.h"
#include "services/environment/commands/AdMobInitEnvironmentCommand.h"
#include "services/environment/commands/AdMobRequestShowVideoEnvCmd.h"

namespace wsp {

MobileAdMobEnvironmentMediator::MobileAdMobEnvironmentMediator(IBaseController* parent, Services services)
    : BaseEnvironmentMediator(parent), _s(std::move(services)) {}

// The cover was added to the stage as a child, so it is taken off there and not merely released
// here.
MobileAdMobEnvironmentMediator::~MobileAdMobEnvironmentMediator() { removeCover(); }

void MobileAdMobEnvironmentMediator::registerCommands(EnvironmentCommandTable& table) {
    for (const char* id : {AdMobInitEnvironmentCommand::ID, AdMobCheckVideoLoadingEnvironmentCommand::ID,
                           AdMobRequestShowVideoEnvCmd::ID}) {
        table[id] = this;
    }
}

void MobileAdMobEnvironmentMediator::processCommand(const BaseEnvironmentCommand& command) {
    const std::string& id = command.commandId;
    if (id == AdMobInitEnvironmentCommand::ID) {
        initialize();
    } else if (id == AdMobCheckVideoLoadingEnvironmentCommand::ID) {
        // Ready means initialised, an advert created and its load reported; the answer comes from
        // these flags without starting a load.
        if (!_isInited || !_isLoaded || !_rewardedVideoAd) {
            if (command.fail) command.fail();
        } else if (command.success) {
            command.success();
        }
    } else if (id == AdMobRequestShowVideoEnvCmd::ID) {
        // Stored before the advert starts, since its events come back through the listener. The
        // success callback is the reward and runs from onRewarded(), not when the advert opens.
        _rewardTakeCallback = command.success;
        _failShowVideoCallback = command.fail;
        const auto* show = dynamic_cast<const AdMobRequestShowVideoEnvCmd*>(&command);
        // A command of another type under this id leaves an empty function, which also clears the
        // callback of an earlier show.
        _interstitialOpenedCallBack = show != nullptr ? show->getInterstitialOpenedCallBack() : std::function<void()>();
        showRewardedVideoAd();
    }
}

void MobileAdMobEnvironmentMediator::initialize() {
    // Returning here leaves _isInited false, so a later init command can try again. The returns
    // further down come after the flag is set and are final.
    if (_s.ads == nullptr || !_s.ads->isSupported() || _isInited || !_s.googleApiAvailability) return;
    _isInited = true;
    _videoAdController = _s.videoAdController ? _s.videoAdController() : nullptr;
    if (!_s.ads->isPlatformSupported(PLATFORM)) {
        log(*this, "platform not supported", PLATFORM);
        return;
    }
    _s.ads->initPlatform(PLATFORM, _s.appKey);
    if (!_s.ads->rewardedVideosSupported()) {
        log(*this, "rewarded videos not supported");
        return;
    }
    _rewardedVideoAd = _s.ads->createRewardedAd();
    if (!_rewardedVideoAd) return;
    std::weak_ptr<int> alive = _alive;
    // Wraps a handler so that it does nothing once the mediator is gone. The generic arguments let
    // the same wrapper serve onError(int) and the handlers without parameters. _alive is the last
    // member declared, so it expires before the advert itself is destroyed.
    auto guard = [alive](auto fn) {
        return [alive, fn](auto... args) {
            if (!alive.expired()) fn(args...);
        };
    };
    RewardedAd::Listener listener;
    listener.loaded = guard([this] { onLoaded(); });
    listener.error = guard([this](int code) { onError(code); });
    listener.opened = guard([this] { onOpened(); });
    listener.rewarded = guard([this] { onRewarded(); });
    listener.closed = guard([this] { onClosed(); });
    // The listener must be in place before load(), or the first result could be missed.
    _rewardedVideoAd->setListener(std::move(listener));
    _adRequest = _s.ads->defaultRequest();
    load();
}

void MobileAdMobEnvironmentMediator::load() {
    if (_rewardedVideoAd) _rewardedVideoAd->load(_s.unitKey, _adRequest);
}

// The token is tested when the call runs, not when it is queued: the mediator may be destroyed
// while the call waits for the foreground.
void MobileAdMobEnvironmentMediator::later(std::function<void()> call) {
    std::weak_ptr<int> alive = _alive;
    auto guarded = [alive, call = std::move(call)] {
        if (!alive.expired()) call();
    };
    if (_s.whenActive) {
        _s.whenActive(std::move(guarded));
    } else {
        guarded();
    }
}

void MobileAdMobEnvironmentMediator::onLoaded() {
    // Set at once, so that a ready check already sees the advert while the buttons' update may
    // still be waiting.
    _isLoaded = true;
    later([this] {
        if (_videoAdController != nullptr) _videoAdController->tryToShowVideoAdButtons();
    });
}

void MobileAdMobEnvironmentMediator::onError(int code) {
    log(*this, "error", code);
    _isLoaded = false;
    removeCover();
    if (_showing) {
        // An advert that fails after opening must not leave the game silent.
        _showing = false;
        restoreSound();
    }
    // Each failure plans a single retry, and the next failure plans the one after it, so no
    // repeating timer has to be stopped on success.
    if (code >= 0 && code <= 3 && _s.scheduler != nullptr) {
        std::weak_ptr<int> alive = _alive;
        _s.scheduler->delayCall(DELAY_FOR_REPEAT_LOAD, [this, alive] {
            if (!alive.expired()) load();
        });
    }
}

void MobileAdMobEnvironmentMediator::showRewardedVideoAd() {
    if (!_rewardedVideoAd) {
        if (_failShowVideoCallback) _failShowVideoCallback();
        return;
    }
    if (!_rewardedVideoAd->isLoaded()) {
        log(*this, "advert not loaded");
        return;
    }
    if (_videoAdController != nullptr) _videoAdController->tryToHideVideoAdButtons();
    // A cover that is still up is kept, so repeated requests never stack a second one.
    if (_s.stage != nullptr && _blackScreen == nullptr) {
        _blackScreen = std::make_shared<Quad>(_s.stage->stageWidth(), _s.stage->stageHeight(), 0x000000);
        _blackScreen->setName(COVER_NAME);
        _s.stage->addChild(_blackScreen);
    }
    _rewardedVideoAd->show();
}

void MobileAdMobEnvironmentMediator::onOpened() {
    // Tells onError() that sound was silenced and has to be given back; a failed load without a
    // show leaves sound alone.
    _showing = true;
    if (_interstitialOpenedCallBack) _interstitialOpenedCallBack();
    later([this] {
        if (_s.muteSounds) _s.muteSounds(true);
    });
    later([this] {
        if (_s.muteMusic) _s.muteMusic(true);
    });
}

void MobileAdMobEnvironmentMediator::onRewarded() {
    if (!_rewardTakeCallback) return;
    // Copied, so that a show command arriving before the deferred call cannot swap the reward that
    // was earned.
    std::function<void()> reward = _rewardTakeCallback;
    later([reward] { reward(); });
}

void MobileAdMobEnvironmentMediator::onClosed() {
    // Cleared before load(), so a result reported from inside that call would not be overwritten.
    _isLoaded = false;
    _showing = false;
    load();
    restoreSound();
    removeCover();
}

// The saved switches are read when the deferred calls run, so a change made meanwhile counts. With
// sound saved as muted and music not, this ends in muteSounds(true) and muteMusic(false).
void MobileAdMobEnvironmentMediator::restoreSound() {
    later([this] {
        if (_s.muteSounds) _s.muteSounds(_s.savedSoundMuted ? _s.savedSoundMuted() : false);
    });
    later([this] {
        if (_s.muteMusic) _s.muteMusic(_s.savedMusicMuted ? _s.savedMusicMuted() : false);
    });
}

// Does nothing without a cover, so the close, error and destructor paths can all call it.
void MobileAdMobEnvironmentMediator::removeCover() {
    if (!_blackScreen) return;
    _blackScreen->removeFromParent();
    _blackScreen.reset();
}

} // namespace wsp
