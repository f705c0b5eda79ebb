/*
 * Keeps the lives counter in step with the profile. A change of the lives or of the unlimited
 * timer leads to refresh, and while a time is running refreshStep also books the next refresh
 * itself, so the counter ticks until the lives are full or the component closes. A tap opens the
 * get-lives window and blocks the counter until that window hides. The callbacks hold _alive
 * weakly and do nothing once the controller is destroyed.
 */
#include "store/LivesComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/sound/SoundManager.h"
#include "data/BalancePrototype.h"
#include "data/LiveData.h"
#include "data/UserData.h"
#include "platform/anim/Scheduler.h"
#include "platform/ui/Button.h"
#include "store/LivesComponentViewer.h"

namespace wsp {

LivesComponentController::LivesComponentController(LivesComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {
    // The viewer lives as long as this controller; the tap listener goes with it.
    std::weak_ptr<int> alive = _alive;
    _viewer.addEventListener(Button::TRIGGERED, [this, alive](const Event&) {
        if (!alive.expired()) handler_buyTriggered();
    });
    _viewer.setFreezeHandler([this, alive](bool block) {
        if (!alive.expired()) blockUpdateText(block);
    });
}

// The profile and the component manager may die first at shutdown: their listeners stay and find
// this controller gone.
LivesComponentController::~LivesComponentController() { cancelRefresh(); }

std::int32_t LivesComponentController::maxLives() const { return _s.balance != nullptr ? _s.balance->getMaxLives() : 0; }

bool LivesComponentController::opened(std::string_view key) const {
    return _services != nullptr && _services->componentManager != nullptr && _services->componentManager->isOpened(key);
}

void LivesComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Starting from nothing keeps a repeated show from doubling the listeners or leaving an old
    // delayed call behind.
    stopListening();
    cancelRefresh();
    if (_s.user == nullptr) return;
    std::weak_ptr<int> alive = _alive;
    auto changed = [this, alive](const Event&) {
        if (!alive.expired()) refresh();
    };
    LiveData& lives = _s.user->getLives();
    _livesListener = lives.addEventListener(LiveData::CHANGE, changed);
    // The unlimited timer reports its changes separately from the lives, so it needs a listener of
    // its own.
    _unlimListener = lives.unlimLifeTimer().addEventListener(LiveData::CHANGE, changed);
    refresh();
}

void LivesComponentController::blockUpdateText(bool block) {
    // Takes the count at the moment of the call: frozen at 2, the counter still shows 2 after a
    // third life arrives. Nothing is redrawn here; the next refresh applies the change.
    _frozenLives = _s.user != nullptr ? _s.user->getLives().getValue() : 0;
    _frozen = block;
}

void LivesComponentController::refresh() {
    // Working out the time can change the lives, and their event then calls refresh in the middle
    // of a step; _refresh is there to handle that nested call.
    _refresh.run([this] { refreshStep(); });
}

void LivesComponentController::refreshStep() {
    if (_s.user == nullptr) return;
    // Asked for before the lives are read, since the call may add some and an earlier count would
    // be out of date.
    const double time = _s.calcTimeForNextLife ? _s.calcTimeForNextLife() : 0;
    // Lives settled inside the call refreshed again: that pass draws the counter.
    if (_refresh.again()) return;
    const LiveData& lives = _s.user->getLives();
    const std::int32_t count = lives.getValue();
    const std::int32_t max = maxLives();
    const bool game = opened(GAME);
    // Unlimited mode also needs full lives. With a maximum of 5, a count of 3 takes the last
    // branch even while the unlimited timer runs.
    if (count >= max && lives.unlimLifeTimer().getValue() > 0) {
        _viewer.switchMode(LivesComponentViewer::UNLIMIT_LIVES);
        _viewer.setLivesTimer(count, time, game);
        scheduleRefresh();
    } else if (count >= max) {
        _viewer.switchMode(LivesComponentViewer::LIMIT_LIVES);
        // Shows the maximum rather than the count, so 7 of 5 appears as 5. No time is left to
        // count down, so the ticking stops until a change event starts it again.
        _viewer.setLivesTimer(max, 0, game);
        cancelRefresh();
    } else {
        _viewer.switchMode(LivesComponentViewer::LIMIT_LIVES);
        _viewer.setLivesTimer(_frozen ? _frozenLives : count, time, game);
        scheduleRefresh();
    }
}

void LivesComponentController::scheduleRefresh() {
    // Change events and the delayed call both lead here; cancelling first leaves at most one call
    // pending.
    cancelRefresh();
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    // Ends the chain of delayed calls once the component is no longer open.
    if (scheduler == nullptr || !opened(COMPONENT_NAME)) return;
    std::weak_ptr<int> alive = _alive;
    _refreshId = scheduler->delayCall(REFRESH_DELAY, [this, alive] {
        if (alive.expired()) return;
        // This call has already fired, so its id is cleared before refresh, which would otherwise
        // cancel a spent one.
        _refreshId = 0;
        refresh();
    });
}

void LivesComponentController::cancelRefresh() {
    if (_refreshId != 0 && _services != nullptr && _services->scheduler != nullptr) _services->scheduler->cancel(_refreshId);
    _refreshId = 0;
}

void LivesComponentController::stopListening() {
    if (_s.user != nullptr) {
        LiveData& lives = _s.user->getLives();
        if (_livesListener != 0) lives.removeEventListener(LiveData::CHANGE, _livesListener);
        if (_unlimListener != 0) lives.unlimLifeTimer().removeEventListener(LiveData::CHANGE, _unlimListener);
    }
    // Cleared even without a profile, so that the next show starts afresh.
    _livesListener = _unlimListener = 0;
}

void LivesComponentController::handler_buyTriggered() {
    _viewer.setTouchable(false);
    _viewer.blocked = true;
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    // Registered on the first tap and kept for later ones. It is in place before the window is
    // shown, so its hide cannot be missed.
    if (manager != nullptr && _hideListener == 0) {
        std::weak_ptr<int> alive = _alive;
        _hideListener = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this, alive](const Event& e) {
            // The manager reports the hiding of other components too, hence the check of the name.
            if (alive.expired() || e.data()["name"].asString() != GET_LIVES) return;
            _viewer.blocked = false;
            // The counter takes taps again only while lives are missing: at 2 of 5 it does, at 5
            // of 5 it stays untouchable.
            _viewer.setTouchable(_s.user != nullptr && _s.user->getLives().getValue() < maxLives());
        });
    }
    if (manager != nullptr) manager->show(GET_LIVES);
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
}

void LivesComponentController::component_hide() {
    stopListening();
    cancelRefresh();
    BaseComponentController::component_hide();
}

void LivesComponentController::destruct() {
    // Repeats the cleanup of component_hide for a controller that is destroyed without being
    // hidden; after a hide the ids are 0 and both calls change nothing.
    stopListening();
    cancelRefresh();
    BaseComponentController::destruct();
}

} // namespace wsp
