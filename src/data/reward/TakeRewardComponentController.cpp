/*
 * Runs one opening of the reward window, from its parameters to its closing. pre_component_show()
 * reads the rewards, grants them at once in two of the modes, freezes counters and listens for
 * TAKE_REWARD, and post_component_show() has the viewer build the rows. The tap leads to
 * component_takeRewardHandler(), which waits for COMPLETE, and that event leads to close(), where
 * the remaining granting, the callback and the hiding happen. The mode string, the parked life
 * time in the profile and the two listener ids tie these steps together, so pre_component_show()
 * has to run first.
 */
#include "data/reward/TakeRewardComponentController.h"

#include <stdexcept>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/utils/ICashCounterViewer.h"
#include "core/utils/ILivesCounterViewer.h"
#include "data/UserData.h"
#include "data/reward/IRewardController.h"
#include "data/reward/TakeRewardComponentViewer.h"
#include "data/user/IUserController.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

// Runs in the constructor's initializer list, after the base class is built, so the _components
// reference is bound only once both pointers have been checked.
ComponentManager& componentManagerOf(ApplicationServices* services) {
    if (services == nullptr || services->componentManager == nullptr) {
        throw std::invalid_argument("TakeRewardComponentController needs the application's component manager");
    }
    return *services->componentManager;
}

} // namespace

TakeRewardComponentController::TakeRewardComponentController(TakeRewardComponentViewer& viewer,
                                                             IBaseController* parent, Rewarding rewarding)
    : BaseComponentController(viewer, parent), _s(rewarding), _components(componentManagerOf(services())) {}

TakeRewardComponentViewer& TakeRewardComponentController::viewer() const {
    return static_cast<TakeRewardComponentViewer&>(_component);
}

// Looks the counter up afresh on each call and gives a non-owning pointer. It is null when the
// component does not implement the interface, so callers must test it.
ICashCounterViewer* TakeRewardComponentController::cashCounter() const {
    return dynamic_cast<ICashCounterViewer*>(_components.takeComponent(CASH_COUNTER).get());
}

ILivesCounterViewer* TakeRewardComponentController::livesCounter() const {
    return dynamic_cast<ILivesCounterViewer*>(_components.takeComponent(LIVES_COUNTER).get());
}

// True for the three modes that freeze counters at opening. Any other string, even an unknown one,
// makes close() grant the whole list instead.
bool TakeRewardComponentController::takeSaveMode() const {
    return _saveProcessType == TAKE_SAVE_AND_SHOW_AFTER_FLY || _saveProcessType == TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY ||
           _saveProcessType == SHOW_GRANTED_AFTER_FLY;
}

void TakeRewardComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    _rewards.clear();
    for (const Value& entry : params["rewards"].asArray()) {
        if (!entry.isObject()) continue;
        auto reward = std::make_shared<RewardPrototype>();
        reward->readExternal(entry);
        _rewards.push_back(std::move(reward));
    }
    _callback = params["callback"];
    if (!params.contains("saveProcessType")) throw std::invalid_argument(NO_SAVE_PROCESS_TYPE);
    _saveProcessType = params["saveProcessType"].asString();
    _livesFrozen = false;

    if (takeSaveMode() && _saveProcessType != SHOW_GRANTED_AFTER_FLY) {
        const ModelAccessLevel::Key key = modelKey();
        LiveData& lives = _s.user.getLives();
        for (const auto& reward : _rewards) {
            const std::string type = reward->getType().value_or("");
            if (type == "unlim") {
                // Added to what is already parked: with 600 saved and a reward of 1800 the profile
                // holds 2400 until close() turns it into one reward.
                lives.setSavedUnlimLifeTimer(key, lives.getSavedUnlimLifeTimer() + reward->getValue());
            } else if (type != "cash" || _saveProcessType == TAKE_SAVE_AND_SHOW_AFTER_FLY) {
                // Cash gets here only in TAKE_SAVE_AND_SHOW_AFTER_FLY; in both modes so do the
                // other types except "unlim", and a reward without a type.
                _s.rewards.takeReward(*reward);
            }
        }
        _s.users.saveUser();
    }
    if (takeSaveMode()) {
        for (const auto& reward : _rewards) {
            const std::string type = reward->getType().value_or("");
            if (type == "cash") {
                if (ICashCounterViewer* cash = cashCounter()) {
                    cash->setBlockUpdateText(true);
                    cash->incrementValueFake(-static_cast<std::int32_t>(reward->getValue()));
                }
            } else if (type == "lives") {
                if (ILivesCounterViewer* counter = livesCounter()) {
                    counter->setBlockUpdateText(true);
                    _livesFrozen = true;
                }
            }
        }
    }
    // Drops listeners left from an earlier opening, so one tap is not handled twice.
    stopListening();
    _takeListener = viewer().addEventListener(TakeRewardComponentViewer::TAKE_REWARD,
                                              [this](const Event&) { component_takeRewardHandler(); });
}

void TakeRewardComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    std::weak_ptr<DisplayObject> weak = viewer().weak_from_this();
    doDelayByFrames([this, weak] {
        if (weak.expired()) return;
        if (const auto& layout = viewer().layoutGroup()) layout->setAlpha(1);
    }, 1);
    viewer().createRewardsContainer(_rewards);
}

void TakeRewardComponentController::component_takeRewardHandler() {
    // A non-zero id means the tap was already taken, so a repeated TAKE_REWARD adds no second
    // COMPLETE listener and close() is not run twice.
    if (_completeListener != 0) return;
    _completeListener =
        viewer().addEventListener(TakeRewardComponentViewer::COMPLETE, [this](const Event&) { close(); });
}

void TakeRewardComponentController::close() {
    stopListening();
    if (takeSaveMode()) {
        if (_livesFrozen) {
            if (ILivesCounterViewer* counter = livesCounter()) counter->setBlockUpdateText(false);
            _livesFrozen = false;
        }
        LiveData& lives = _s.user.getLives();
        // Read from the profile and not from _rewards, so time parked before this opening, as by a
        // paid order, is started as well.
        const double parked = lives.getSavedUnlimLifeTimer();
        if (parked > 0) {
            RewardPrototype unlim;
            unlim.readExternal(Value::object({{"type", "unlim"}, {"value", parked}}));
            _s.rewards.takeReward(unlim);
            // Zeroed after the grant and before the save, so the stored profile does not keep time
            // that has already been granted.
            lives.setSavedUnlimLifeTimer(modelKey(), 0);
            _s.users.saveUser();
        }
    } else {
        for (const auto& reward : _rewards) _s.rewards.takeReward(*reward);
        _s.users.saveUser();
    }
    // The member is emptied before the call, so the callback runs from the local copy and is not
    // kept for a later opening.
    const Value callback = _callback;
    _callback = Value();
    if (callback.isCallable()) callback.call();
    _components.hide(COMPONENT_NAME);
}

void TakeRewardComponentController::stopListening() {
    if (_takeListener != 0) viewer().removeEventListener(TakeRewardComponentViewer::TAKE_REWARD, _takeListener);
    if (_completeListener != 0) viewer().removeEventListener(TakeRewardComponentViewer::COMPLETE, _completeListener);
    _takeListener = _completeListener = 0;
}

void TakeRewardComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
