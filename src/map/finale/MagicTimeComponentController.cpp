/*
 * Turns collected cash into the guide's phases and, on a won level, opens and raises the counters,
 * starts the viewer's finale and closes the level. Calls go straight to the viewer; answers come
 * back as its events: the bag's point once the guide is in, the star's arrival and the end of the
 * chain. When the ruler has a reward box, the end comes from the callback of the reward window
 * instead. Both endings meet in close(). pre_component_show() resets the counts and flags, so it
 * has to run before cash is counted.
 */
#include "map/finale/MagicTimeComponentController.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/utils/ICashCounterViewer.h"
#include "data/UserLevelCollectionData.h"
#include "level/IGameGoalsController.h"
#include "level/IGameScene.h"
#include "level/IGameScreenController.h"
#include "level/LevelClassNames.h"
#include "map/CustomComponentNames.h"
#include "map/IEventsController.h"
#include "map/IStarsComponentViewer.h"
#include "map/MapModuleUserData.h"
#include "map/finale/ISplashEndComponentController.h"
#include "data/reward/TakeRewardComponentController.h"
#include "map/events/EventData.h"
#include "map/events/RulerEventMagicTimeAnimator.h"
#include "map/finale/MagicTimeComponentViewer.h"

namespace wsp {

namespace {

constexpr char COMPONENT_MAIN_CASH[] = "component_main_cash";

} // namespace

MagicTimeComponentController::MagicTimeComponentController(BaseComponentViewer& viewer, IBaseController* parent,
                                                           Services services)
    : BaseComponentController(viewer, parent), _s(services) {}

// The listeners capture this, so they have to be off before the object goes. After
// component_hide() a second pass finds nothing left to remove.
MagicTimeComponentController::~MagicTimeComponentController() {
    stopListening();
    stopRulerListening();
}

// Null when the component is of another class. Callers test it, so cash and phases are counted
// here even without a view.
MagicTimeComponentViewer* MagicTimeComponentController::view() const {
    return dynamic_cast<MagicTimeComponentViewer*>(&_component);
}

// Looked up at each call and null without services, so callers test the result before using it.
ComponentManager* MagicTimeComponentController::manager() const {
    return _services != nullptr ? _services->componentManager : nullptr;
}

void MagicTimeComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // Thresholds are erased from the front as they are passed, so each show needs a fresh copy.
    _animationPhaseByAdditionalCashValue.assign(std::begin(THRESHOLDS), std::end(THRESHOLDS));
    _currentAnimationPhase = 0;
    _additionalCashValue = 0;
    _starAdded = false;
    _closed = false;
    // init() clears the viewer's count and later sends TWEEN_COMPLETE, which the first listener
    // below waits for.
    doDelay(
        [this] {
            if (MagicTimeComponentViewer* v = view()) v->init();
        },
        0);
    // A repeated show would otherwise leave a second set of listeners. The order of the three
    // pushes has to match the table in stopListening().
    stopListening();
    _listeners.push_back(_component.addEventListener(MagicTimeComponentViewer::TWEEN_COMPLETE,
                                                     [this](const Event& e) { onBagPoint(e.data()); }));
    _listeners.push_back(
        _component.addEventListener(MagicTimeComponentViewer::MAGIC_TIME_COMPLETE, [this](const Event&) { close(); }));
    _listeners.push_back(
        _component.addEventListener(MagicTimeComponentViewer::FAKE_ADD_STAR, [this](const Event&) { onFakeAddStar(); }));
}

// An id does not tell its event type, so the place in _listeners does: 0 is the bag's point, 1 the
// end of the chain, 2 the star. A new listener needs its type at the same place here and a higher
// limit in the loop.
void MagicTimeComponentController::stopListening() {
    const char* types[] = {MagicTimeComponentViewer::TWEEN_COMPLETE, MagicTimeComponentViewer::MAGIC_TIME_COMPLETE,
                           MagicTimeComponentViewer::FAKE_ADD_STAR};
    for (std::size_t i = 0; i < _listeners.size() && i < 3; ++i) _component.removeEventListener(types[i], _listeners[i]);
    _listeners.clear();
}

// The data is the object with x and y that the viewer's init() builds, in stage coordinates. The
// two receivers are looked up separately, so a missing board does not keep the point from the
// splash.
void MagicTimeComponentController::onBagPoint(const Value& data) {
    const Point point{data["x"].asNumber(), data["y"].asNumber()};
    ComponentManager* m = manager();
    if (m == nullptr) return;
    if (auto* screen = dynamic_cast<IGameScreenController*>(m->takeController(LevelClassNames::COMPONENT_GAME).get())) {
        if (auto scene = screen->gameScene()) scene->setCashPoint(point);
    }
    if (auto* splash = dynamic_cast<ISplashEndComponentController*>(
            m->takeController(CustomComponentNames::COMPONENT_SPLASH_END).get())) {
        splash->setBagPoint(point);
    }
}

// The sum takes in base cash too, so that cash counts toward the thresholds, though only a bonus
// unit can pass one. A call moves at most one phase: from 0, a bonus increment of 12 uses up the 5
// and enters phase 1, and the next single unit makes 13, passes 10 and enters phase 2.
void MagicTimeComponentController::incrementCollectedValue(std::int32_t increment, bool needChangeAnimationPhase) {
    MagicTimeComponentViewer* v = view();
    if (v != nullptr) v->incrementCollectedValue(increment);
    _additionalCashValue += increment;
    if (needChangeAnimationPhase) {
        if (!_animationPhaseByAdditionalCashValue.empty() && _additionalCashValue >= _animationPhaseByAdditionalCashValue.front()) {
            _animationPhaseByAdditionalCashValue.erase(_animationPhaseByAdditionalCashValue.begin());
            ++_currentAnimationPhase;
            if (v != nullptr) v->setFairyPhaseIndex(_currentAnimationPhase, false);
        }
    } else if (_currentAnimationPhase == 0) {
        // The first base cash wakes the guide without using up a threshold. If it comes before any
        // bonus phase, the thresholds 5, 10 and 15 then lead to phases 2, 3 and 4.
        _currentAnimationPhase = 1;
        if (v != nullptr) v->setFairyPhaseIndex(1, false);
    }
}

void MagicTimeComponentController::showMagicTimeEndAnimation(double delay) {
    const bool onEventMap = _s.user != nullptr && _s.user->enteredMapEvent != nullptr;
    const bool onLevelCap = _s.user != nullptr && _s.user->levelCapEventEntered != nullptr;
    // Kept in a member because buildEndAnimation() runs after the delay and has to follow the same
    // branch as the counters opened here.
    _isOnMainLevelsBranch = !onEventMap && !onLevelCap;
    ComponentManager* m = manager();
    if (m != nullptr) {
        if (_isOnMainLevelsBranch) {
            m->show(CustomComponentNames::COMPONENT_STARS, Value(false));
            if (auto* stars = dynamic_cast<IStarsComponentViewer*>(m->takeComponent(CustomComponentNames::COMPONENT_STARS).get())) {
                // Held one below the user's value until the star lands: with 42 the counter shows
                // 41 here, and onFakeAddStar() sets it to 42.
                stars->setFakeStarsValue(_s.user != nullptr ? static_cast<int>(_s.user->getCoin().getValue()) - 1 : 0);
            }
        }
        m->show(COMPONENT_MAIN_CASH, Value(false));
        if (auto* goals = dynamic_cast<IGameGoalsController*>(m->takeController(LevelClassNames::COMPONENT_GAME_GOALS).get())) {
            goals->tweenOut();
        }
        if (m->isOpened(LevelClassNames::COMPONENT_GAME_BOOSTERS)) m->hide(std::string(LevelClassNames::COMPONENT_GAME_BOOSTERS));
        frontMode();
    }
    doDelay([this] { buildEndAnimation(); }, delay);
}

// Puts the overlay and both counters in front together; the star counter is named even on branches
// where it was not shown. close() ends this mode with forceHideComponentsOnFront().
void MagicTimeComponentController::frontMode() {
    if (ComponentManager* m = manager()) {
        m->forceShowComponentsOnFront(
            {CustomComponentNames::COMPONENT_MAGIC_TIME, COMPONENT_MAIN_CASH, CustomComponentNames::COMPONENT_STARS}, true);
    }
}

// Runs after the delay, so it looks the counters up afresh instead of keeping pointers from
// showMagicTimeEndAnimation(). The viewer gets the star's target, the cash counter and the events'
// entries from here.
void MagicTimeComponentController::buildEndAnimation() {
    MagicTimeComponentViewer* v = view();
    if (v == nullptr) return;
    // The counters shown with the finale open a frame later, and opening sorts the screen again:
    // the front mode is applied once more now that they are in.
    frontMode();
    ComponentManager* m = manager();
    std::optional<Point> starTarget;
    if (_isOnMainLevelsBranch) {
        auto* stars = m != nullptr ? dynamic_cast<IStarsComponentViewer*>(m->takeComponent(CustomComponentNames::COMPONENT_STARS).get())
                                   : nullptr;
        if (stars != nullptr) {
            const Rectangle icon = stars->getStarGlobalBounds();
            // The star flies to the middle of the icon: x 20 and width 40 give 40.
            starTarget = Point{icon.x + icon.width / 2, icon.y + icon.height / 2};
        } else {
            // Without a counter the star still gets a target, the stage's origin. An empty target,
            // as on the other branches, tells the viewer not to fly it at all.
            starTarget = Point{0, 0};
        }
    }
    auto* cash = m != nullptr ? dynamic_cast<ICashCounterViewer*>(m->takeComponent(COMPONENT_MAIN_CASH).get()) : nullptr;
    const bool onEventMap = _s.user != nullptr && _s.user->enteredMapEvent != nullptr;
    std::vector<MagicTimeEventData> entries;
    // On an event map the list stays empty, as the finale there is only the text and the total.
    if (!onEventMap && _s.events != nullptr) entries = _s.events->getEventsMagicTimeData();
    const std::int32_t completed =
        _s.user != nullptr ? _s.user->getLevelsCollection().completedLevelCount() : 0;
    v->startFinalAnimationChain(starTarget, cash, onEventMap, entries, completed, _s.events);
    // The ruler counts only when more levels are completed than its start level: a start of 20
    // needs at least 21.
    const bool rulerCounts = !onEventMap && _s.user != nullptr && _s.user->rulerEvent && _s.user->rulerEvent->m_startLevel() < completed;
    stopRulerListening();
    // This has to follow startFinalAnimationChain(), which drops the animator of an earlier run
    // and makes the new one.
    if (rulerCounts && v->rulerMagicTimeAnimator()) {
        const auto& animator = v->rulerMagicTimeAnimator();
        // Held weakly, since the viewer owns the animator and drops it in hide(), possibly before
        // this listener is removed.
        _rulerAnimator = animator;
        _rulerListener = animator->addEventListener(RulerEventMagicTimeAnimator::BOX_FLY_COMPLETE,
                                                    [this](const Event& e) { onRulerReward(e.data()); });
    }
}

// An id belongs to one animator, so both are cleared together. With no listener, or with the
// animator already gone, only the fields are reset.
void MagicTimeComponentController::stopRulerListening() {
    if (auto animator = _rulerAnimator.lock(); animator && _rulerListener != 0) {
        animator->removeEventListener(RulerEventMagicTimeAnimator::BOX_FLY_COMPLETE, _rulerListener);
    }
    _rulerListener = 0;
    _rulerAnimator.reset();
}

namespace {
constexpr char MAIN_LIFE[] = "component_main_life";
} // namespace

// With a reward the viewer skips its own leave() and sends no MAGIC_TIME_COMPLETE, so this path
// has to close the level itself. Listening stops first, so a repeated event cannot open the window
// twice.
void MagicTimeComponentController::onRulerReward(const Value& rewards) {
    stopRulerListening();
    // Kept in a member because the delayed call reads it after the event is over.
    _rewardsProtoForRuler = rewards;
    doDelay(
        [this] {
            ComponentManager* m = manager();
            if (m == nullptr) {
                close();
                return;
            }
            const Value::Array none;
            const Value::Array& list = _rewardsProtoForRuler.isArray() ? _rewardsProtoForRuler.asArray() : none;
            for (const Value& reward : list) {
                const std::string type = reward["type"].isString() ? reward["type"].asString() : std::string();
                // The life counter is opened for rewards that change it. A type that is missing or
                // not a string becomes empty and is passed over.
                if (type == "lives" || type == "unlim") m->show(MAIN_LIFE);
            }
            // The window opens even when the list is empty or not an array, because its callback
            // is what closes the level.
            m->show(TakeRewardComponentController::COMPONENT_NAME,
                    Value::object({{"rewards", _rewardsProtoForRuler},
                                   {"callback", Value::Callable([this](const Value::Array&) {
                                        close();
                                        return Value();
                                    })},
                                   {"saveProcessType", TakeRewardComponentController::TAKE_SAVE_AND_SHOW_AFTER_FLY}}));
        },
        DELAY_FOR_SHOW_TAKE_REWARD);
}

void MagicTimeComponentController::onFakeAddStar() {
    if (_starAdded) return;
    // Set before the checks, so only the first event of a show counts, even if the counter could
    // not be reached.
    _starAdded = true;
    ComponentManager* m = manager();
    if (m == nullptr || _s.user == nullptr) return;
    if (auto* stars = dynamic_cast<IStarsComponentViewer*>(m->takeComponent(CustomComponentNames::COMPONENT_STARS).get())) {
        stars->setFakeStarsValue(static_cast<int>(_s.user->getCoin().getValue()));
    }
}

// Works once for each show, whichever ending comes first. The flag is set before the other calls,
// so a call that comes back in while they run returns at once. The game screen is closed last,
// after the front mode has ended and the overlay is hidden.
void MagicTimeComponentController::close() {
    if (_closed) return;
    _closed = true;
    ComponentManager* m = manager();
    if (m == nullptr) return;
    if (auto* stars = dynamic_cast<IStarsComponentViewer*>(m->takeComponent(CustomComponentNames::COMPONENT_STARS).get())) {
        stars->setTouchable(true);
    }
    if (auto cash = m->takeComponent(COMPONENT_MAIN_CASH)) cash->setTouchable(true);
    m->forceHideComponentsOnFront();
    m->hide(CustomComponentNames::COMPONENT_MAGIC_TIME);
    if (auto* screen = dynamic_cast<IGameScreenController*>(m->takeController(LevelClassNames::COMPONENT_GAME).get())) {
        screen->closeGame();
    }
}

// Both sets of listeners go before the base class hides. The counts, the phase and _closed keep
// their values until the next pre_component_show().
void MagicTimeComponentController::component_hide() {
    stopListening();
    stopRulerListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
