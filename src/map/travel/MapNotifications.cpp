/*
 * Decides when map input is on and when event, organizer and rating windows open. Input follows
 * one rule, blocked, which looks at a list of windows and the loading flag. Event windows that
 * come while input is off are kept, and a listener on the view retries them after a delay once it
 * is enabled. Scheduled calls and the listener carry a weak reference to _alive and do nothing
 * once this object is gone.
 */
#include "map/travel/MapNotifications.h"

#include <algorithm>
#include <utility>

#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "map/MapModuleUserData.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

namespace {

// The spelling is part of the event name: a listener matches this exact string.
constexpr char ENABLED_EVENT[] = "enabbled";
constexpr char EVENT_START[] = "component_event_start";
constexpr char EVENT_END[] = "component_event_end";
constexpr char LOG_NAME[] = "MapTravelComponentController";

} // namespace

// An open window from this list keeps map input off. addDisablingWindow extends the list at run
// time.
MapNotifications::MapNotifications(Services services)
    : _s(std::move(services)),
      COMPONENTS_DISABLING_INTERACTION({"component_organizer", "component_wheel_of_fortune", "component_more_stars",
                                        "component_cinema", "component_event_ruler_window", "component_event_start",
                                        "component_event_safe_window", "component_event_levelcap_window",
                                        "component_start_boosters", "component_new_bank", "component_take_reward",
                                        "component_settings", "component_coming_soon", "component_get_lives",
                                        "component_sales_type_real", "component_sales_type_virtual"}) {}

// The view and the scheduler may be gone first at shutdown: the calls and the listener check that
// this object is alive instead of being removed here.
MapNotifications::~MapNotifications() = default;

void MapNotifications::addDisablingWindow(const std::string& key) {
    if (key.empty()) return;
    auto& list = COMPONENTS_DISABLING_INTERACTION;
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
}

bool MapNotifications::mapTravelingEnabled() const { return is(_s.inputEnabled); }

void MapNotifications::show(const std::string& key, Value params) {
    if (_s.components != nullptr) _s.components->show(key, std::move(params));
}

// --- map input

bool MapNotifications::blocked() const {
    if (_s.components != nullptr) {
        for (const std::string& key : COMPONENTS_DISABLING_INTERACTION) {
            if (_s.components->isOpened(key)) return true;
        }
    }
    // Loading blocks input even with no window open.
    return is(_s.isLoading);
}

void MapNotifications::applyBlocking() {
    if (blocked()) {
        if (_s.disableInput) _s.disableInput();
    } else if (_s.enableInput) {
        _s.enableInput();
    }
}

// Asks the rule over the whole list again, so it need not know which component was shown.
void MapNotifications::handler_componentShow() { applyBlocking(); }

void MapNotifications::onTutorialStepShown() {
    if (_s.disableInput) _s.disableInput();
}

// Input comes on at once, then the rule is applied again: after a delay of 0 for the quick
// tutorial step, after TUTORIAL_ENABLE_SECONDS for the others.
void MapNotifications::onTutorialStepHidden(const std::string& stepId) {
    if (_s.enableInput) _s.enableInput();
    if (_s.scheduler == nullptr) return;
    std::weak_ptr<int> alive = _alive;
    // A plain call, not dropped when the screen hides; it asks the blocking rule, so a window
    // opened meanwhile keeps the map still.
    _s.scheduler->delayCall(stepId == QUICK_TUTORIAL_STEP ? 0.0 : TUTORIAL_ENABLE_SECONDS, [this, alive] {
        if (!alive.expired()) applyBlocking();
    });
}

// --- event windows

void MapNotifications::listenToEnabled() {
    // An id of 0 means not listening. The check keeps one listener at most, however many windows
    // are waiting.
    if (_s.view == nullptr || _enabledListener != 0) return;
    std::weak_ptr<int> alive = _alive;
    _enabledListener = _s.view->addEventListener(ENABLED_EVENT, [this, alive](const Event&) {
        if (!alive.expired()) handler_viewEnabled();
    });
}

void MapNotifications::stopListeningToEnabled() {
    if (_s.view == nullptr || _enabledListener == 0) return;
    _s.view->removeEventListener(ENABLED_EVENT, _enabledListener);
    _enabledListener = 0;
}

void MapNotifications::tryShowEventStartWindow(const std::shared_ptr<EventData>& e) {
    if (!e) return;
    if (!mapTravelingEnabled()) {
        // Kept during a load too: the map is enabled once it is in, and the window shows then,
        // whichever came first.
        _needShowStartOfEvent = e;
        listenToEnabled();
        return;
    }
    // Cleared before the checks below, so an event they drop is not tried again on the next
    // enabling.
    _needShowStartOfEvent = nullptr;
    const std::shared_ptr<EventPrototype>& proto = e->m_proto();
    if (!proto) {
        log(LOG_NAME, "event start window for an event without its prototype dropped");
        return;
    }
    const std::string type = proto->m_type().value_or("");
    const std::string ident = proto->m_ident().value_or("");
    // These three types have windows of their own and are not announced on an event map. Returning
    // there leaves the event marked as new.
    if (type == "safe" || type == "ruler" || type == "levelcap") {
        if (is(_s.onEventMap)) return;
        show(type == "safe" ? "component_event_safe_window" : type == "ruler" ? "component_event_ruler_window"
                                                                             : "component_event_levelcap_window");
    } else {
        // Also leaves the event new, because the flag below is cleared and saved just for windows
        // that got as far as show.
        if (e->dontShowStartWindow) return;
        show(EVENT_START, Value::object({{"eventIdent", ident}}));
    }
    e->m_isNew(modelKey(), false);
    if (_s.saveUser) _s.saveUser();
}

// Shows the end window now, or keeps the event and waits for the view to be enabled. Once shown,
// both the kept event and its retry mark are cleared.
void MapNotifications::tryShowEventEndWindow(const std::shared_ptr<EventPrototype>& p) {
    if (!p) return;
    if (mapTravelingEnabled()) {
        show(EVENT_END, Value::object({{"eventIdent", p->m_ident().value_or("")}}));
        _needShowEndOfEvent = nullptr;
        _testFix = nullptr;
        return;
    }
    _needShowEndOfEvent = p;
    listenToEnabled();
}

void MapNotifications::handler_viewEnabled() {
    // One enabling serves one window. With both waiting the listener stays, so the next enabling
    // can serve the start window.
    if (!(_needShowStartOfEvent && _needShowEndOfEvent)) stopListeningToEnabled();
    if (_s.scheduler == nullptr) return;
    const Scheduler::CallKey key(&_retryKey);
    std::weak_ptr<int> alive = _alive;
    if (_needShowEndOfEvent) {
        // _testFix marks the event whose retry is already scheduled; enablings that come before it
        // fires must not schedule another.
        if (_needShowEndOfEvent == _testFix) return;
        _testFix = _needShowEndOfEvent;
        std::shared_ptr<EventPrototype> p = _needShowEndOfEvent;
        _s.scheduler->delayCall(key, WINDOW_RETRY_SECONDS, [this, alive, p] {
            if (alive.expired()) return;
            tryShowEventEndWindow(p);
            // Blocked again: the next enabling tries once more.
            if (_needShowEndOfEvent == p) _testFix = nullptr;
        });
        return;
    }
    // Reached when no end window is waiting, so the end of an event is announced before the start
    // of one.
    if (_needShowStartOfEvent) {
        std::shared_ptr<EventData> e = _needShowStartOfEvent;
        _s.scheduler->delayCall(key, WINDOW_RETRY_SECONDS, [this, alive, e] {
            if (!alive.expired()) tryShowEventStartWindow(e);
        });
    }
}

// Both retries share _retryKey, so one removal drops either. The kept events are not cleared here.
void MapNotifications::screenHidden() {
    if (_s.scheduler != nullptr) _s.scheduler->removeDelayedCalls(Scheduler::CallKey(&_retryKey));
    stopListeningToEnabled();
}

// --- the organizer

void MapNotifications::tryAutoShowOrganizer() {
    if (is(_s.onEventMap) || is(_s.scenarioRunning)) return;
    const int completed = _s.completedLevels ? _s.completedLevels() : 0;
    if (completed == 1) return;
    if (_s.user != nullptr) {
        // A quest still in state "start" holds back the organizer and the rating alike.
        for (const auto& quest : _s.user->getQuestsCollection().m_userQuests()) {
            if (quest && quest->m_state() == "start") return;
        }
    }
    bool opened = false;
    const std::string chapter = _s.user != nullptr ? _s.user->m_currentChapter().value_or("") : std::string();
    // True for one underscore followed by exactly "1": "chapter_1" passes, while "chapter_10" and
    // "chapter_1_2" do not.
    const auto cut = chapter.find('_');
    const bool firstChapter = cut != std::string::npos && chapter.find('_', cut + 1) == std::string::npos &&
                              chapter.substr(cut + 1) == "1";
    if (firstChapter && completed < BOUNDARY_LEVEL) {
        show(ORGANIZER);
        opened = true;
    }
    if (!is(_s.ratingAfterLevelDue)) return;
    // With the organizer just opened, the rating is left to follow its closing instead of opening
    // on top of it.
    if (opened) {
        if (_s.organizerShowsRatingAfterClose) _s.organizerShowsRatingAfterClose();
        return;
    }
    show(RATING, RATING_AFTER_LEVEL);
}

} // namespace wsp
