/*
 * Runs one rewarded-video request at a time from the button check to the paid reward. A request
 * stores the placement in _currentVideoType, and the service's callbacks, the time-out, the
 * statistics and the hiding of the offer all work from that value. The flow ends in fullReset,
 * reached through a failure, a time-out, a step without a reward or the reward window's callback.
 * Progress through the reward cycle lives in the profile's records, whose settings come from the
 * shared prototype.
 */
#include "service_windows/VideoAdController.h"

#include "core/IEnvironmentController.h"
#include "core/Logger.h"
#include "data/UserVideoAdCollectionData.h"
#include "services/environment/commands/AdMobCheckVideoLoadingEnvironmentCommand.h"
#include "services/environment/commands/AdMobRequestShowVideoEnvCmd.h"
#include "service_windows/VideoAdType.h"

namespace wsp {

namespace {
constexpr char AD_MOB_MEDIATOR[] = "adMobMediator";
constexpr char SAVE_AND_SHOW_AFTER_FLY[] = "take_save_and_show_after_fly";
} // namespace

VideoAdController::VideoAdController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {
    // An empty prototype stands in for a missing one, so the later calls through _s.proto need no
    // null check.
    if (!_s.proto) _s.proto = std::make_shared<VideoAdData>();
    if (_s.records != nullptr) {
        for (std::size_t i = 0; i < _s.records->length(); ++i) {
            const auto r = _s.records->at(i);
            // Links each stored record to the settings of its type; sendStatistics later reads the
            // type name through this link.
            if (r) r->setProto(modelKey(), _s.proto->getVideoAdSettingsByType(r->m_typeVideo()));
        }
    }
}

VideoAdController::~VideoAdController() { cancelTimeout(); }

// A true result also means that _s.environment is set and returned a bridge, which is why callers
// then use it unchecked.
bool VideoAdController::hasAdMediator() const {
    IEnvironmentController* environment = _s.environment ? _s.environment() : nullptr;
    return environment != nullptr && environment->hasMediator(AD_MOB_MEDIATOR);
}

bool VideoAdController::checkShowVideoAdButton(const std::string& placement) {
    // An unset videoAdEnabled counts as enabled; only a function that returns false blocks the
    // button.
    if (_s.videoAdEnabled && !_s.videoAdEnabled()) {
        log(*this, "not getVideoADEnabled");
        return false;
    }
    if (!checkVideoLoading()) {
        log(*this, "not checkVideoLoading");
        return false;
    }
    if (!_s.proto->getIsWorkVideoByType(placement)) {
        log(*this, "not getIsWorkVideoByType");
        return false;
    }
    if (!checkVideoAdTargeting(placement)) {
        log(*this, "not checkVideoAdTargeting");
        return false;
    }
    const double now = _s.nowMs ? _s.nowMs() : 0;
    // The stored cool-down is the moment it ends, not a duration. Without records it is 0, so the
    // placement is ready at once.
    const double coolDown = _s.records != nullptr ? _s.records->getCoolDownByType(placement) : 0;
    const bool result = now >= coolDown;
    log(*this, "result = ", result);
    return result;
}

bool VideoAdController::checkVideoLoading() {
    if (!hasAdMediator()) return false;
    // Starts as false, so a command that calls neither callback counts as no video loaded.
    bool answer = false;
    _s.environment()->sendCommand(AdMobCheckVideoLoadingEnvironmentCommand([&answer] { answer = true; },
                                                                           [&answer] { answer = false; }));
    return answer;
}

bool VideoAdController::checkVideoAdTargeting(const std::string& placement) {
    const auto targeting = _s.proto->getTargetingByType(placement);
    if (!targeting) return false;
    return targeting->allows(_s.completedLevels ? _s.completedLevels() : 0, _s.paidCents ? _s.paidCents() : 0);
}

void VideoAdController::requestShowVideo(const std::string& placement) {
    if (!hasAdMediator()) return;
    // Must come before sendStatistics and the command: both the record and the reward callback
    // give up when no placement is set.
    _currentVideoType = placement;
    // Overlay, time-out and record first: a service without an advert fails inside the command.
    showPreloaderAndStartTimer();
    sendStatistics("");
    // The callbacks may outlive this controller. _alive is destroyed with it, so an expired weak
    // pointer turns a late callback into a no-op before this is touched.
    std::weak_ptr<int> alive = _alive;
    auto guarded = [this, alive](void (VideoAdController::*step)()) {
        return [this, alive, step] {
            if (!alive.expired()) (this->*step)();
        };
    };
    _s.environment()->sendCommand(AdMobRequestShowVideoEnvCmd(guarded(&VideoAdController::interstitialOpenedCallBack),
                                                              guarded(&VideoAdController::rewardTakeCallback),
                                                              guarded(&VideoAdController::failShowVideo)));
}

void VideoAdController::showPreloaderAndStartTimer() {
    if (_s.show) _s.show(PRELOADER, Value());
    // Drops the timer of an earlier request, which could otherwise end the new one too early.
    cancelTimeout();
    if (_s.scheduler != nullptr) {
        std::weak_ptr<int> alive = _alive;
        _loaderTimeout = _s.scheduler->delayCall(_s.proto->getResponseTimeout(), [this, alive] {
            if (alive.expired()) return;
            // The delayed call has already run, so its id is forgotten first and the reset below
            // does not cancel it.
            _loaderTimeout = 0;
            hidePreloadAndShowMessageAndReset();
        });
    }
    // Stays true only while the advert has not opened; a failure in that span shows the error
    // window.
    _needShowErrorMessage = true;
}

void VideoAdController::cancelTimeout() {
    if (_loaderTimeout != 0 && _s.scheduler != nullptr) _s.scheduler->cancel(_loaderTimeout);
    _loaderTimeout = 0;
}

void VideoAdController::tryToHideVideoAdButtons() { hidePlacementOffer(); }

// Only the map and lives placements have a component to hide; for any other placement, such as
// "organizer", this does nothing.
void VideoAdController::hidePlacementOffer() {
    if (!_currentVideoType || !_s.hide) return;
    if (*_currentVideoType == VideoAdType::MAP) {
        _s.hide(VIDEO_BUTTON);
    } else if (*_currentVideoType == VideoAdType::LIVES) {
        _s.hide(GET_LIVES);
    }
}

// Once the advert is open the wait is over: the time-out is cancelled, and a failure reported
// later resets the state without an error window.
void VideoAdController::interstitialOpenedCallBack() {
    if (_s.isOpened && _s.isOpened(PRELOADER) && _s.hide) _s.hide(PRELOADER);
    _needShowErrorMessage = false;
    cancelTimeout();
}

// Returns null only when there is no collection at all. Looking up an unknown placement changes
// the profile and saves it, even when the caller is sendStatistics.
std::shared_ptr<UserVideoAdData> VideoAdController::record(const std::string& placement) {
    if (_s.records == nullptr) return nullptr;
    if (auto found = _s.records->getUserVideoAdDataByType(placement)) return found;
    // A profile saved before the placement existed: start its cycle now and keep it.
    auto made = _s.records->addUserVideoAdData(modelKey(), placement);
    made->setProto(modelKey(), _s.proto->getVideoAdSettingsByType(placement));
    if (_s.saveUser) _s.saveUser();
    return made;
}

void VideoAdController::rewardTakeCallback() {
    // After a reset by failure or time-out no placement is left, so a reward arriving then pays
    // nothing.
    if (!_currentVideoType) return;
    const std::string placement = *_currentVideoType;
    const auto user = record(placement);
    // The attempt count is the index of the step to pay, so it must be read before
    // updateUserVideoAdData advances it.
    const auto reward = user ? _s.proto->getAdRewardPrototypeByTypeAndAttempts(placement, user->m_attempts()) : nullptr;
    if (!reward) {
        log(*this, "no reward for", placement, "at step", user ? user->m_attempts() : 0);
        if (user) {
            user->m_attempts(modelKey(), 0);
            if (_s.saveUser) _s.saveUser();
        }
        if (_s.isOpened && _s.isOpened(PRELOADER) && _s.hide) _s.hide(PRELOADER);
        fullReset();
        return;
    }
    _currentRewardQuantityData = Value::object({{"type", reward->rewardType()}, {"value", reward->value()}});
    // The step advances before the window opens, so the statistics below carry the next step: with
    // three steps, the first reward is requested with int1 0 and reported with 1. The placement
    // stays set for the two calls after the window, and its callback does the reset.
    updateUserVideoAdData(*user);
    showTakeRewardComponent(_currentRewardQuantityData);
    hidePlacementOffer();
    sendStatistics("Reward amount " + std::to_string(reward->value()) + " won for type " + placement);
}

// Moves the record to the next step, or back to 0 with a cool-down after the last. With n = 3 the
// count goes 0, 1, 2, 0, and only the third reward starts the cool-down. With n of 0 or 1 every
// reward does.
void VideoAdController::updateUserVideoAdData(UserVideoAdData& user) {
    const std::uint32_t n = _s.proto->getMaxAttemptsByType(user.m_typeVideo());
    // The test for n > 0 comes first because n is unsigned, and 0 - 1 would wrap to a huge limit.
    if (n > 0 && user.m_attempts() < n - 1) {
        user.m_attempts(modelKey(), user.m_attempts() + 1);
        user.m_coolDown(modelKey(), 0);
    } else {
        user.m_attempts(modelKey(), 0);
        // Stores the end time: at 1000000 ms with a cool-down of 60000, the button is offered
        // again from 1060000.
        user.m_coolDown(modelKey(), (_s.nowMs ? _s.nowMs() : 0) + _s.proto->getCoolDownByType(user.m_typeVideo()));
    }
}

void VideoAdController::showTakeRewardComponent(const Value& reward) {
    if (!_s.show) return;
    Value rewards = Value::array();
    rewards.push(reward);
    Value params = Value::object();
    params.set("rewards", std::move(rewards));
    std::weak_ptr<int> alive = _alive;
    // The window holds this callback and may call it after the controller is gone, hence the same
    // weak guard as for the advert's callbacks.
    params.set("callback", Value(Value::Callable([this, alive](const Value::Array&) {
                   if (!alive.expired()) handler_eventRewardsTaken();
                   return Value();
               })));
    params.set("saveProcessType", SAVE_AND_SHOW_AFTER_FLY);
    _s.show(TAKE_REWARD, std::move(params));
}

void VideoAdController::handler_eventRewardsTaken() { fullReset(); }

void VideoAdController::failShowVideo() { hidePreloadAndShowMessageAndReset(); }

// Shared end of a reported failure and of the time-out. The error flag has to be read before
// fullReset clears it.
void VideoAdController::hidePreloadAndShowMessageAndReset() {
    if (_s.isOpened && _s.isOpened(PRELOADER) && _s.hide) _s.hide(PRELOADER);
    if (_needShowErrorMessage && _s.show) _s.show(ERROR_MESSAGE, Value());
    fullReset();
}

// Returns to the idle state. Cancelling the timer here keeps an old time-out from ending a later
// request.
void VideoAdController::fullReset() {
    _currentVideoType.reset();
    _currentRewardQuantityData = Value();
    _needShowErrorMessage = false;
    cancelTimeout();
}

void VideoAdController::sendStatistics(const std::string& message) {
    if (!_s.sendExtraEvent || !_currentVideoType) return;
    const auto user = record(*_currentVideoType);
    std::string type = *_currentVideoType;
    // Prefers the type name from the linked settings and falls back to the placement when the
    // record has none.
    if (user && user->proto()) type = user->proto()->getType();
    const std::optional<std::string> level = _s.levelIdent ? _s.levelIdent() : std::nullopt;
    _s.sendExtraEvent(Value::object({{"event_type", "videoad"},
                                     {"str1", type},
                                     {"str2", message},
                                     {"str3", level.value_or("")},
                                     {"int1", static_cast<double>(user ? user->m_attempts() : 0)}}));
}

} // namespace wsp
