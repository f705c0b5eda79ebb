/*
 * Issues, advances and retires timed events that run beside the main levels. The constructor links
 * the user's saved group records to their prototypes, and a pass at start-up and on map loading
 * gives groups new events. Level ends move stages and cash, and the next map opening turns those
 * changes into start windows. Running out of time or showing the last stage completes an event,
 * and its group waits out a cooldown before the next. Marks in the user data and two flags here
 * carry state between these calls, so handleLevelEnd must come before leaveEnteredEvent and
 * handleMapOpened.
 */
#include "map/events/EventsController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/Logger.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "data/UserLevelData.h"
#include "data/user/LivesLogic.h"
#include "level/StartLevelController.h"
#include "map/IMapTravelComponentController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsGroupData.h"
#include "map/events/EventsGroupPrototype.h"
#include "map/events/EventsPrototypeCollection.h"
#include "map/events/EventsStagePrototype.h"
#include "map/events/EventsResourcesManager.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

namespace {

constexpr char WIN[] = "win";
constexpr char EXIT[] = "exit";
constexpr char REFUSE_BUY_MOVES[] = "refuseBuyMoves";
// Stands in for the group's own cooldown when a record has no group prototype to ask.
constexpr double DEFAULT_COOLDOWN_MS = 24 * EventsController::HOUR_MS;

// Cuts the text at each separator and keeps empty pieces: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty piece. The result therefore has at least one element, which
// levelPostfix relies on when it divides by the size.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

// An event without a prototype, or a prototype without a type, yields an empty string here, which
// matches none of the type branches below.
std::string typeOf(const EventData& event) { return event.m_proto() ? event.m_proto()->m_type().value_or("") : std::string(); }
std::string identOf(const EventData& event) { return event.m_protoIdent().value_or(""); }
std::string sharedOf(const EventData& event) {
    return event.m_proto() ? event.m_proto()->m_sharedIdent().value_or("") : std::string();
}

// A ruler stage's count of levels, leading zeros allowed; none for anything else.
std::optional<std::int32_t> levelCount(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* end = text->data() + text->size();
    // Parsing stops at the first character that is not part of the number, so comparing the stop
    // position with the end rejects trailing text: "007" gives 7, while "5a" stops after the 5 and
    // gives none. A number too large for 32 bits is reported through the error code and also gives
    // none.
    const auto [at, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

} // namespace

EventsController::EventsController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {
    // The events' resources come through their own manager.
    if (_s.resources) _resourcesManager = _s.resources(parent);
    // Each group knows its event prototypes, in its list's order.
    if (_s.events != nullptr) {
        for (const auto& group : _s.events->m_eventGroups()) {
            if (!group) continue;
            std::vector<std::shared_ptr<EventPrototype>> prototypes;
            // The order of the idents is the order of the rotation, and the saved rotation index
            // counts into the resulting list.
            for (const std::string& ident : split(group->m_eventIdents().value_or(""), ',')) {
                // Idents without a prototype are left out, so the list can be shorter than the
                // ident text and the positions after a gap move up by one.
                if (auto event = _s.events->getEvent(ident)) prototypes.push_back(std::move(event));
            }
            group->eventPrototypes(modelKey(), std::move(prototypes));
        }
    }
    // The saved records find their group and event prototypes again.
    if (_s.user == nullptr) return;
    for (const auto& record : _s.user->m_eventsGroups()) {
        if (!record) continue;
        std::shared_ptr<EventsGroupPrototype> group =
            _s.events != nullptr ? _s.events->getGroup(record->m_groupId().value_or("")) : nullptr;
        record->m_proto(modelKey(), group);
        // A saved index may point past a list that is shorter now. With three prototypes left, a
        // saved index of 3 starts again at 0. This needs the prototype lists, so the groups are
        // filled before the records are linked.
        if (group && record->m_currentRotationIndex() >= static_cast<std::int32_t>(group->eventPrototypes().size())) {
            record->m_currentRotationIndex(modelKey(), 0);
        }
        if (!record->eventExists()) continue;
        EventData& event = *record->m_eventData();
        // The result may be null and is still stored below. linkedRecords() leaves such a record
        // out and issueNewEvents() does not replace its event, so the saved progress stays in
        // place.
        std::shared_ptr<EventPrototype> proto = _s.events != nullptr ? _s.events->getEvent(identOf(event)) : nullptr;
        if (!proto) {
            log(*this, "event prototype not found:", identOf(event), "- the record is kept as it is and skipped");
        }
        event.m_proto(modelKey(), std::move(proto));
    }
}

EventsController::~EventsController() = default;

// --- helpers

double EventsController::now() const { return _s.now ? _s.now() : 0; }

void EventsController::save() const {
    if (_s.saveUser) _s.saveUser();
}

std::int32_t EventsController::completedLevels() const {
    return _s.user != nullptr ? _s.user->getLevelsCollection().completedLevelCount() : 0;
}

// The player stands at the cap when the collection has no last user levels to offer. Without user
// data the answer is false.
bool EventsController::atLevelCap() const {
    return _s.user != nullptr && _s.user->getLevelsCollection().lastUserLevels().empty();
}

// Gathers the records whose event and event prototype are both present, so the loops over the
// result dereference both without a check. The result is a list of its own: adding or removing
// user records during such a loop does not disturb it.
std::vector<std::shared_ptr<EventsGroupData>> EventsController::linkedRecords() const {
    std::vector<std::shared_ptr<EventsGroupData>> records;
    if (_s.user == nullptr) return records;
    for (const auto& record : _s.user->m_eventsGroups()) {
        if (record && record->eventExists() && record->m_eventData()->m_proto()) records.push_back(record);
    }
    return records;
}

// The injected service goes first and the component manager is the fallback. The result may be
// null, also when the component found is of another type, so callers test it before use.
IMapTravelComponentController* EventsController::mapTravel() const {
    if (_s.mapTravel) return _s.mapTravel();
    if (_s.components == nullptr) return nullptr;
    return dynamic_cast<IMapTravelComponentController*>(_s.components->takeController(COMPONENT_MAP_TRAVEL).get());
}

// An injected multiplier replaces the prototype's, even when it returns 0. Level ends and the
// finale data both go through here, so the two work with the same factor.
double EventsController::cashMultiplierOf(const EventData& event) const {
    if (_s.cashMultiplier) return _s.cashMultiplier(identOf(event));
    return event.m_proto() ? event.m_proto()->m_cashMultiplier() : 0;
}

// --- start-up and issuing

void EventsController::handleUserInit() {
    for (const auto& record : linkedRecords()) {
        const std::shared_ptr<EventData>& event = record->m_eventData();
        const EventPrototype& proto = *event->m_proto();
        // The issue count the event was made with.
        event->issuesCounter = _s.user->getEventUniqIssueCount(modelKey(), identOf(*event));
        // A running event fills the profile's event fields of the analytics records.
        if (!event->m_completed()) setGodSpecialVarsForEvent(event);
        // A level left open when the game stopped counts as lost, back to the first stage.
        if (event->m_hasOpenedLevel()) {
            event->m_hasOpenedLevel(modelKey(), false);
            // The opening time is handed over here before the next line resets it. Swapping the
            // two would charge the lost level with a time of 0.
            LivesLogic::handleStartupIfLevelWasOpened(event->m_lives(), event->m_openedLevelTime());
            event->m_openedLevelTime(modelKey(), 0);
            event->m_currentStage(modelKey(), 0);
        }
        // Lives recharged up to now.
        LivesLogic::checkLives(event->m_lives(), proto.m_livesMax(), proto.m_liveRechargeMs(), now());
    }
    // Issuing comes after the restored events are brought up to date, so a new event is the last
    // to write the profile's analytics fields.
    issueNewEvents();
}

void EventsController::handleMapStartLoading() { issueNewEvents(); }

void EventsController::issueNewEvents() {
    if (_s.user == nullptr || _s.events == nullptr) return;
    const double time = now();
    // This is the user's own list, not a copy, so the pushes and erases below change the saved
    // records directly.
    auto& records = _s.user->m_eventsGroups(modelKey());
    // A group the player has no record of gets one when its targeting matches.
    for (const auto& group : _s.events->m_eventGroups()) {
        // A group keeps at most one record: a group already known to the user is passed over here
        // and handled in the second loop.
        if (!group || _s.user->getEvenGroupByIdent(group->m_id().value_or(""))) continue;
        if (!checkGroupTargeting(group.get())) continue;
        auto record = std::make_shared<EventsGroupData>();
        record->m_groupId(modelKey(), group->m_id());
        record->m_currentRotationIndex(modelKey(), 0);
        record->m_proto(modelKey(), group);
        records.push_back(std::move(record));
    }
    // The records, by index, since a record may be removed on the way.
    for (std::size_t i = 0; i < records.size();) {
        // Holding the pointer by value keeps the record alive even after it is erased from the
        // list.
        const std::shared_ptr<EventsGroupData> record = records[i];
        if (!record) {
            ++i;
            continue;
        }
        // An event whose prototype is gone is kept untouched.
        if (record->eventExists() && !record->m_eventData()->m_proto()) {
            ++i;
            continue;
        }
        const std::shared_ptr<EventsGroupPrototype>& group = record->m_proto();
        // A group whose targeting no longer matches loses its record once its event is over.
        if (!checkGroupTargeting(group.get())) {
            // A record that holds no event counts as over, so it goes at once. One with a running
            // or cooling event stays, but gets no successor.
            if (checkIsEventCompletelyCompleted(*record)) {
                // The index stays put because the next record slides into this place: erasing at 1
                // in A, B, C leaves C at 1. A group that waits for this one in its chain gets its
                // own record on the next call, since the first loop has already run.
                records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
            continue;
        }
        // Moving on here lets each "continue" below skip to the next record. From this point the
        // group is not null, because the targeting check refuses a null group.
        ++i;
        // A new event only when the group holds none or its event is completely over.
        bool mayIssue = !record->eventExists();
        if (!mayIssue) {
            const EventData& old = *record->m_eventData();
            // The comparison is strict, so at the exact end of the cooldown nothing is issued yet.
            // A completion time of 0 lies far enough back on a real clock to pass at once.
            mayIssue = old.m_completed() && time > old.m_completionTime() + group->m_cooldownHours() * HOUR_MS;
        }
        // None close to the last main level.
        const std::int32_t levelsLeft = (_s.mainLevelCount ? _s.mainLevelCount() : 0) - completedLevels();
        // The limit is inclusive and 0 switches it off. With a limit of 20 and 100 main levels, 80
        // completed ones leave 20 and block the group, while 79 leave 21 and allow it. Without a
        // main level count the number left is 0 or below, which blocks groups that set a limit.
        if (group->m_disableIfCloseToLastLevelBy() > 0 && group->m_disableIfCloseToLastLevelBy() >= levelsLeft) mayIssue = false;
        if (!mayIssue) continue;
        // The next event of the group's rotation.
        const auto& rotation = group->eventPrototypes();
        if (rotation.empty()) continue;
        // The empty list is ruled out just above, because clamp needs its upper bound not to be
        // below its lower one.
        const std::int32_t rotationIndex = std::clamp<std::int32_t>(record->m_currentRotationIndex(), 0,
                                                                    static_cast<std::int32_t>(rotation.size()) - 1);
        std::int32_t chosen = -1;
        for (std::size_t k = 0; k < rotation.size(); ++k) {
            const EventPrototype& candidate = *rotation[k];
            // Thematic and new events are preferred only while the user does not have their ident
            // yet. Afterwards they come round through the normal rotation.
            if (_s.user->haveEventUniqId(candidate.m_ident().value_or(""))) continue;
            // A thematic event ends the search at once, even if a new one was noted before it.
            // With the index at 1, an unseen new event at 2 and an unseen thematic one at 3, the
            // choice is 3.
            if (candidate.m_thematic()) {
                chosen = static_cast<std::int32_t>(k);
                break;
            }
            // Only the first unseen new event is kept, and the loop goes on because a thematic one
            // may still follow.
            if (candidate.m_novinka() && chosen == -1) chosen = static_cast<std::int32_t>(k);
        }
        // The index moves only when the event at its turn is the one issued. An event taken out of
        // turn leaves it alone, so the event that was passed over is still next.
        const bool advance = chosen == -1 || chosen == rotationIndex;
        if (chosen == -1) chosen = rotationIndex;
        const std::shared_ptr<EventPrototype>& proto = rotation[static_cast<std::size_t>(chosen)];
        // At most one live event of a type and of a shared ident.
        if (!checkCanIssueEventOfType(proto->m_type().value_or("")) ||
            !checkCanIssueEventBySharedIdent(proto->m_sharedIdent().value_or(""))) {
            // Nothing has been changed for this record up to here, so the same place in the
            // rotation is tried again on the next pass.
            continue;
        }
        // The rotation moves on.
        std::int32_t next = rotationIndex + (advance ? 1 : 0);
        // The rotation is a ring: in a list of three, index 2 moves to 3 and wraps to 0.
        if (next >= static_cast<std::int32_t>(rotation.size())) next = 0;
        record->m_currentRotationIndex(modelKey(), next);
        // The new event keeps the cash its predecessor collected.
        const std::int32_t cash = record->m_eventData() ? record->m_eventData()->m_cashCollected() : 0;
        std::shared_ptr<EventData> event = createEvent(proto);
        // This has to follow createEvent, which clears the cash to 0 through clearEvent.
        event->m_cashCollected(modelKey(), cash);
        // The event is stored before the next record is looked at, so the type and shared ident
        // checks for later groups in this same pass already count it.
        record->m_eventData(modelKey(), event);
        // Counted as issued.
        countIssue(*event);
        // Its analytics fields.
        setGodSpecialVarsForEvent(event);
    }
    // Every change of the pass is saved once.
    save();
}

// Raises the shared count only when the user already has the shared ident, and the event's own
// count only when that ident is known as well. The event then takes over its own count, from which
// levelPostfix picks the level variant. Needs user data, which issueNewEvents has checked.
void EventsController::countIssue(EventData& event) {
    const std::string ident = identOf(event);
    const std::string shared = sharedOf(event);
    if (_s.user->haveEventSharedId(shared)) {
        _s.user->incrementEventSharedIssueCount(modelKey(), shared);
        if (_s.user->haveEventUniqId(ident)) _s.user->incrementEventUniqIssueCount(modelKey(), ident);
    } else {
        _s.user->getEventSharedIssueCount(modelKey(), shared);
    }
    event.issuesCounter = _s.user->getEventUniqIssueCount(modelKey(), ident);
}

// Both ranges are inclusive: a minimum of 10 and a maximum of 50 accept 10 and 50 completed
// levels. The payment quantity is tested the same way. After that the chain of previous groups
// must be free of records.
bool EventsController::checkGroupTargeting(const EventsGroupPrototype* group) const {
    if (group == nullptr || _s.user == nullptr) return false;
    const std::int32_t levels = completedLevels();
    const double paid = _s.user->getStatisticData().getPaymentQuantity();
    if (levels < group->m_levelMin() || levels > group->m_levelMax()) return false;
    if (paid < group->m_paidMin() || paid > group->m_paidMax()) return false;
    std::string previous = group->m_previousGroupIdent().value_or("");
    // A chain that loops back on itself ends after as many steps as there are groups.
    std::size_t steps = _s.events != nullptr ? _s.events->m_eventGroups().size() : 0;
    // The walk covers the whole chain, not just the direct predecessor: if C names B and B names
    // A, a record of A holds C back even when B has none. Without the event collection the step
    // count is 0, so the body, which uses the collection, is not entered.
    while (!previous.empty() && steps-- > 0) {
        if (_s.user->getEvenGroupByIdent(previous)) return false;
        std::shared_ptr<EventsGroupPrototype> before = _s.events->getGroup(previous);
        // A name that leads to no group ends the chain, and a missing predecessor does not block.
        if (!before) break;
        previous = before->m_previousGroupIdent().value_or("");
    }
    return true;
}

bool EventsController::checkCanIssueEventOfType(const std::string& type) const {
    // Level caps have no numeric limit here. Standing at the cap is the whole condition.
    if (type == EventPrototype::TYPE_LEVELCAP) return atLevelCap();
    std::int32_t limit = 0;
    if (type == EventPrototype::TYPE_MAP) {
        limit = 2;
    } else if (type == EventPrototype::TYPE_SAFE || type == EventPrototype::TYPE_RULER) {
        limit = 1;
    } else {
        log(*this, "event of an unknown type refused:", type);
        return false;
    }
    std::int32_t live = 0;
    for (const auto& record : linkedRecords()) {
        // An event still in its cooldown counts as live, so it goes on blocking other groups of
        // the same type until the cooldown has passed.
        if (typeOf(*record->m_eventData()) == type && !checkIsEventCompletelyCompleted(*record)) ++live;
    }
    return live < limit;
}

bool EventsController::checkCanIssueEventBySharedIdent(const std::string& sharedIdent) const {
    for (const auto& record : linkedRecords()) {
        if (sharedOf(*record->m_eventData()) == sharedIdent && !checkIsEventCompletelyCompleted(*record)) return false;
    }
    return true;
}

// True when the group holds no event, or when its event is completed and strictly more than the
// cooldown has passed since. Completion alone is not enough.
bool EventsController::checkIsEventCompletelyCompleted(const EventsGroupData& group) const {
    if (!group.eventExists()) return true;
    const double cooldown = group.m_proto() ? group.m_proto()->m_cooldownHours() * HOUR_MS : DEFAULT_COOLDOWN_MS;
    const EventData& event = *group.m_eventData();
    return event.m_completed() && now() > event.m_completionTime() + cooldown;
}

// The time may lie in the past, as when an event ran out while nobody looked. It is used for the
// completion time only, while a safe restarts from the present clock. Callers do the saving.
void EventsController::completeEvent(EventData& event, double time) {
    if (typeOf(event) == EventPrototype::TYPE_SAFE) {
        // A safe never completes: its window starts again with the cash kept.
        event.m_isNew(modelKey(), true);
        event.m_startTime(modelKey(), now());
        return;
    }
    event.m_completed(modelKey(), true);
    event.m_completionTime(modelKey(), time);
    if (_s.cancelNotification) _s.cancelNotification(identOf(event));
}

// --- time left, cooldown, button

void EventsController::updateLevelCapInfiniteMode(EventData& event) {
    // A start time of -1 marks the infinite mode in the saved record. Once new levels put the
    // player below the cap, the mark is replaced by the current time and the event runs its full
    // duration from there.
    if (atLevelCap()) {
        event.infiniteMode = true;
        event.m_startTime(modelKey(), -1);
        return;
    }
    if (event.m_startTime() == -1) event.m_startTime(modelKey(), now());
    event.infiniteMode = false;
}

// Besides returning the time left, this completes an event that has run out, asks for its end
// window and saves. Because the event is then marked completed, or a safe's window restarted,
// repeated calls do not do it again for the same run.
double EventsController::updateEventAndGetTimeLeft(EventData& event) {
    if (!event.m_proto()) return 0;
    const double duration = event.m_proto()->m_durationHours() * HOUR_MS;
    // A level cap in its infinite mode never runs out.
    if (typeOf(event) == EventPrototype::TYPE_LEVELCAP) {
        updateLevelCapInfiniteMode(event);
        if (event.infiniteMode) return duration;
    }
    // Time left on the game clock.
    const double time = now();
    const double left = event.m_startTime() + duration - time;
    // The entered event map runs out only once the player has left it.
    const bool entered = _s.user != nullptr && _s.user->enteredMapEvent.get() == &event;
    // The entered event is recognised by address, not by ident, so it must be the same object that
    // the record holds.
    if (left < 0 && !event.m_completed() && !entered) {
        // Adding the negative rest gives the moment the event ran out instead of the moment it was
        // noticed. With start 1000, duration 500 and clock 1700, left is -200 and the completion
        // time 1500, so the cooldown counts from 1500.
        completeEvent(event, time + left);
        if (typeOf(event) != EventPrototype::TYPE_SAFE) {
            event.dontShowStartWindow = true;
            if (IMapTravelComponentController* map = mapTravel()) map->tryShowEventEndWindow(event.m_proto());
        }
        save();
    }
    // This is the value from before any completion: a safe whose window has just restarted still
    // returns the negative rest once, and the full duration shows on the next call.
    return left;
}

double EventsController::updateEventAndGetCooldownLeft(EventsGroupData& group) {
    const double cooldown = group.m_proto() ? group.m_proto()->m_cooldownHours() * HOUR_MS : DEFAULT_COOLDOWN_MS;
    const double completion = group.m_eventData() ? group.m_eventData()->m_completionTime() : 0;
    const double left = completion + cooldown - now();
    // Issuing may replace this group's event or take its record off the user's list, so the caller
    // has to hold the record itself during the call. The value returned was worked out before and
    // still belongs to the old event.
    if (left <= 0) issueNewEvents();
    if (group.eventExists() && group.m_eventData()->m_proto() && typeOf(*group.m_eventData()) == EventPrototype::TYPE_LEVELCAP) {
        updateLevelCapInfiniteMode(*group.m_eventData());
    }
    return left;
}

// Decides whether an event is on display. The start window and the loading of map resources follow
// the same rule, so a change here reaches them too.
bool EventsController::needDisplayEventButton(const EventData& event) const {
    if (!event.m_proto()) return false;
    // A level cap shows while the player stands at it, otherwise until it is completed.
    if (typeOf(event) == EventPrototype::TYPE_LEVELCAP) {
        // At the cap even a completed event shows. Away from it, a completed level cap is hidden
        // without the extra hour that other won events get.
        if (atLevelCap()) return true;
        if (event.m_completed()) return false;
    }
    // A fully won event stays an hour on the panel.
    if (event.m_completed()) {
        // The stage counts the stages won, so a stage below the count means that time ran out
        // first, and such an event disappears at once.
        if (event.m_currentStage() < static_cast<std::int32_t>(event.m_proto()->stagesCount())) return false;
        return now() <= event.m_completionTime() + HOUR_MS;
    }
    return true;
}

// --- the map has opened

void EventsController::handleMapOpened() {
    // The events' GUI libraries for the map just loaded.
    instantiateResourcesForMap();
    if (_s.user == nullptr) return;
    // Outside an event map: the start windows that are due.
    if (!_s.user->enteredMapEvent) {
        for (const auto& record : linkedRecords()) {
            const std::shared_ptr<EventData>& event = record->m_eventData();
            const EventPrototype& proto = *event->m_proto();
            const std::string type = typeOf(*event);
            if (type == EventPrototype::TYPE_SAFE) {
                // True when the last level end carried the cash over the required amount: with 500
                // required, going from 450 to 520 opens the window, while 520 to 560 does not. A
                // previous value of 0 does not count as a crossing.
                const bool crossed = event->cashCollectedPrev > 0 && event->cashCollectedPrev < proto.m_cashRequired() &&
                                     event->m_cashCollected() >= proto.m_cashRequired();
                if (event->m_isNew() || crossed) tryShowEventStartWindow(event);
            } else if (type == EventPrototype::TYPE_RULER) {
                const auto stages = static_cast<std::int32_t>(proto.stagesCount());
                // handleLevelEnd moves a ruler's stage but does not complete the event, so the win
                // is settled here, before the next condition looks at the completed mark.
                if (!event->m_completed() && event->m_currentStage() >= stages) completeEvent(*event, now());
                // The time is checked only for an event not yet completed, and that check may
                // itself complete the event and ask for the end window.
                if ((event->m_completed() || updateEventAndGetTimeLeft(*event) <= 0) && _s.user->rulerEvent == event) {
                    _s.user->rulerEvent = nullptr;
                    _s.user->statistics_ruler_event_ident.clear();
                    // The finished ruler shows its final stage directly and is no longer the
                    // profile's ruler event.
                    event->m_displayingStage(modelKey(), event->m_currentStage());
                    event->m_maxShowedStage(modelKey(), event->m_currentStage());
                } else {
                    // A running ruler is set to one stage behind its current one. At stage 0 this
                    // gives -1, the same value a cleared event starts with.
                    event->m_displayingStage(modelKey(), event->m_currentStage() - 1);
                    event->m_maxShowedStage(modelKey(), event->m_currentStage() - 1);
                }
                if (event->m_isNew()) tryShowEventStartWindow(event);
                save();
            } else if (type == EventPrototype::TYPE_MAP) {
                if (event->m_isNew()) tryShowEventStartWindow(event);
            }
        }
    }
    // A level-cap level won from its window opens the window again.
    if (_s.user->levelCapEventEntered && _s.user->m_currentGame().endGameReason().value_or("") == WIN) {
        // The mark is dropped only after a win has been taken up here, because handleLevelEnd
        // needs it to find the event whose stage moves. After another end reason it stays set.
        tryShowEventStartWindow(_s.user->levelCapEventEntered);
        _s.user->levelCapEventEntered = nullptr;
    }
    // Leaving an event map after a won event level shows the level cap.
    if (_forceShowLevelCapWindow) {
        std::shared_ptr<EventData> levelCap = _s.user->getEventByType(EventPrototype::TYPE_LEVELCAP);
        if (levelCap && levelCap->m_proto() && !levelCap->m_completed()) tryShowEventStartWindow(levelCap);
        // The request is used up even when no window could be shown, so it does not come back on a
        // later map opening.
        _forceShowLevelCapWindow = false;
    }
}

void EventsController::tryShowEventStartWindow(const std::shared_ptr<EventData>& event) {
    // An event whose button is hidden gets no start window either.
    if (!event || !needDisplayEventButton(*event)) return;
    if (_s.scheduler == nullptr) return;
    // The delayed call holds the event weakly, so an event replaced in the meantime is not kept
    // alive or shown.
    std::weak_ptr<EventData> weak = event;
    const EventsController* self = this;
    // The token tells the delayed call whether this controller still exists. It is tested before
    // the raw self pointer is used, as the scheduler can outlive the controller.
    std::weak_ptr<int> token = _alive;
    _s.scheduler->delayCall(Scheduler::CallKey(IMapTravelComponentController::START_WINDOW_CALLS), START_WINDOW_DELAY, [self, token, weak] {
        if (token.expired()) return;
        std::shared_ptr<EventData> target = weak.lock();
        if (!target) return;
        if (IMapTravelComponentController* map = self->mapTravel()) map->tryShowEventStartWindow(target);
    });
}

// --- new records

std::shared_ptr<EventData> EventsController::createEvent(const std::shared_ptr<EventPrototype>& prototype) {
    auto event = std::make_shared<EventData>();
    if (!prototype) return event;
    // The prototype has to be set before clearEvent, which reads the starting lives from it. In
    // the reverse order the event would begin with 0 lives.
    event->m_proto(modelKey(), prototype);
    event->m_protoIdent(modelKey(), prototype->m_ident());
    clearEvent(*event);
    event->m_isNew(modelKey(), true);
    if (_s.scheduleNotification) _s.scheduleNotification(prototype->m_ident().value_or(""), prototype->m_durationHours());
    return event;
}

// Resets progress, lives and times and starts the clock now. The prototype, the new mark and the
// issue counter are left alone, so callers set those themselves. A displaying and maximum stage of
// -1 means that no stage has been shown yet.
void EventsController::clearEvent(EventData& event) {
    event.m_currentStage(modelKey(), 0);
    event.m_cashCollected(modelKey(), 0);
    event.m_displayingStage(modelKey(), -1);
    event.m_maxShowedStage(modelKey(), -1);
    event.m_lives().m_value(modelKey(), event.m_proto() ? event.m_proto()->m_livesStarting() : 0);
    event.m_lives().setLastLifeTimer(modelKey(), 0);
    event.m_startTime(modelKey(), now());
    // The ruler measures its progress as the levels completed beyond this number.
    event.m_startLevel(modelKey(), completedLevels());
    event.m_completed(modelKey(), false);
    event.m_completionTime(modelKey(), 0);
}

// Points the profile's ruler or safe fields at the event, and the latest call wins. The counter is
// copied, so issuesCounter must be up to date beforehand. Map and level-cap events change nothing
// here, and enterEvent fills the fields for a map event.
void EventsController::setGodSpecialVarsForEvent(const std::shared_ptr<EventData>& event) {
    if (!event || _s.user == nullptr) return;
    const std::string type = typeOf(*event);
    if (type == EventPrototype::TYPE_RULER) {
        _s.user->rulerEvent = event;
        _s.user->statistics_ruler_event_ident = identOf(*event);
        _s.user->statistics_ruler_e_counter = event->issuesCounter;
    } else if (type == EventPrototype::TYPE_SAFE) {
        _s.user->safeEvent = event;
        _s.user->statistics_safe_event_ident = identOf(*event);
        _s.user->statistics_safe_e_counter = event->issuesCounter;
    }
}

// --- level ends

std::shared_ptr<EventData> EventsController::getActiveCustomLevelsEvent() const {
    if (_s.user == nullptr) return nullptr;
    // An entered event map takes precedence over the level-cap mark, which may still be set from
    // earlier.
    if (_s.user->enteredMapEvent) return _s.user->enteredMapEvent;
    return _s.user->levelCapEventEntered;
}

// Each event type reacts by its own rule: a map event only to its own levels, a ruler to wins
// outside event maps, a safe to each level end outside event maps, and a level cap to a win on its
// current stage's level.
void EventsController::handleLevelEnd() {
    if (_s.user == nullptr) return;
    const CurrentGameData& game = _s.user->m_currentGame();
    const std::string reason = game.endGameReason().value_or("");
    const bool win = reason == WIN;
    // An end for a different reason is neither a win nor a loss: a map event then only drops its
    // open-level mark and keeps its stage and lives.
    const bool lost = reason == EXIT || reason == REFUSE_BUY_MOVES;
    const std::shared_ptr<EventData> entered = _s.user->enteredMapEvent;
    // Whether an event map's level was just won, for the level cap on leaving.
    _lastLevelIsEventAndWinned = entered && win;
    // Each live event takes the level end.
    for (const auto& record : linkedRecords()) {
        const std::shared_ptr<EventData>& event = record->m_eventData();
        const EventPrototype& proto = *event->m_proto();
        const auto stages = static_cast<std::int32_t>(proto.stagesCount());
        const std::string type = typeOf(*event);
        if (type == EventPrototype::TYPE_MAP) {
            if (event != entered) continue;
            event->m_hasOpenedLevel(modelKey(), false);
            if (win) {
                event->m_currentStage(modelKey(), event->m_currentStage() + 1);
            } else if (lost) {
                // A loss falls back to the nearest checkpoint at or below the current stage. With
                // a checkpoint at 5, losing at 7 leads to 5, losing at 5 stays there, and without
                // a checkpoint the player returns to 0. The minimum brings a stage equal to the
                // count back to the last valid index.
                std::int32_t stage = std::min(event->m_currentStage(), stages - 1);
                while (stage > 0) {
                    const auto at = proto.getStage(static_cast<std::uint32_t>(stage));
                    if (at && at->m_checkPoint()) break;
                    --stage;
                }
                // With no stages at all the minimum above gives -1, which is lifted to 0 here.
                event->m_currentStage(modelKey(), std::max(stage, 0));
                // The count does not go below 0, and the check that follows then works with the
                // reduced number.
                if (event->m_lives().m_value() > 0) event->m_lives().increment(modelKey(), -1);
                LivesLogic::checkLives(event->m_lives(), proto.m_livesMax(), proto.m_liveRechargeMs(), now());
            }
        } else if (type == EventPrototype::TYPE_RULER) {
            if (event->m_completed() || entered || !win) continue;
            // The count runs from the start of the event, not of the stage, so the stages hold
            // growing totals. An event started at 40 completed levels has 5 at level 45, enough
            // for a stage that asks for 5 but not for one that asks for 12.
            const std::int32_t levels = completedLevels() - event->m_startLevel();
            if (event->m_currentStage() < 0 || event->m_currentStage() >= stages) continue;
            const auto stage = proto.getStage(static_cast<std::uint32_t>(event->m_currentStage()));
            const std::optional<std::int32_t> needed = stage ? levelCount(stage->m_levelToCompleteStage()) : std::nullopt;
            if (!needed) {
                log(*this, "ruler stage without a level count:", identOf(*event), event->m_currentStage());
                continue;
            }
            // One win moves the ruler by at most one stage, even if the total would already
            // satisfy the next one.
            if (levels >= *needed) event->m_currentStage(modelKey(), event->m_currentStage() + 1);
        } else if (type == EventPrototype::TYPE_SAFE) {
            if (entered) continue;
            // The fill below divides by this maximum, so 0 must not get through.
            if (proto.m_cashMax() <= 0) {
                log(*this, "safe without a positive cashMax left alone:", identOf(*event));
                continue;
            }
            // Kept before the cash changes, because handleMapOpened compares the two values to see
            // whether the required amount was crossed.
            event->cashCollectedPrev = event->m_cashCollected();
            const double added = game.cashReward() * cashMultiplierOf(*event);
            // The fraction is dropped: 90 plus a reward of 7 times 1.5 is 100.5 and becomes 100.
            // Limiting the sum as a double to 0 and the maximum comes before the cast, so the
            // integer cannot overflow.
            const double sum = std::trunc(event->m_cashCollected() + added);
            const auto cash = static_cast<std::int32_t>(std::clamp(sum, 0.0, static_cast<double>(proto.m_cashMax())));
            event->m_cashCollected(modelKey(), cash);
            // This has to run before the current stage is updated, since it keeps the stage from
            // before this gain. A safe that has shown nothing yet starts at 0.
            event->m_displayingStage(modelKey(), event->m_displayingStage() == -1 ? 0 : event->m_currentStage());
            // The cast avoids an integer division, which would give 0 until the safe is full.
            const double fill = static_cast<double>(cash) / proto.m_cashMax();
            // The last stage is kept for a full safe. With 4 stages and half the maximum, floor(3
            // * 0.5) + 1 gives 2, just short of full gives 3, and only a fill of 1 gives 4.
            event->m_currentStage(modelKey(),
                                  fill >= 1 ? stages : static_cast<std::int32_t>(std::floor((stages - 1) * fill)) + 1);
        } else if (type == EventPrototype::TYPE_LEVELCAP) {
            if (event != _s.user->levelCapEventEntered || !win) continue;
            // The mark may outlive a level-cap level: only that event's own stage level moves it.
            const auto stage = event->m_currentStage() >= 0 ? proto.getStage(static_cast<std::uint32_t>(event->m_currentStage())) : nullptr;
            // The played level carries the postfix that was added at its start while the stage
            // names the bare ident, so the postfix has to go before the two are compared.
            const std::string played = cutLevelPostfix(*event, game.levelIdent().value_or(""));
            if (!stage || stage->m_levelToCompleteStage().value_or("") != played) {
                log(*this, "level", played, "is not the current stage of", identOf(*event), "- its stage stays");
                continue;
            }
            event->m_currentStage(modelKey(), event->m_currentStage() + 1);
        }
    }
}

std::int32_t EventsController::calcCashForEventLevel(const EventData& event, const std::string& levelIdent) const {
    // Stages that were already shown pay nothing again. A player who reached stage 6 and fell back
    // to 4 gets 0 for stages 4 and 5, and is paid again from 6 on.
    if (event.m_maxShowedStage() > event.m_currentStage()) return 0;
    if (!event.m_proto()) return 0;
    const std::string played = cutLevelPostfix(event, levelIdent);
    for (const auto& stage : event.m_proto()->m_stages()) {
        if (stage && stage->m_levelToCompleteStage().value_or("") == played) return stage->m_levelCashReward();
    }
    log(*this, "event level not found:", levelIdent, "in", identOf(event), "- it pays 0 cash");
    return 0;
}

std::vector<std::shared_ptr<RewardPrototype>> EventsController::getEventStageRewards(const EventData& event,
                                                                                     std::int32_t stage) const {
    // The range is checked while the stage is still signed, since a negative number would turn
    // into a huge index in the cast below.
    if (!event.m_proto() || stage < 0 || stage >= static_cast<std::int32_t>(event.m_proto()->stagesCount())) return {};
    if (_s.stageRewards) {
        std::vector<std::shared_ptr<RewardPrototype>> segment = _s.stageRewards(identOf(event), stage);
        // An empty list from the service means that it has no rewards of its own for this stage,
        // so the prototype's are used.
        if (!segment.empty()) return segment;
    }
    const auto at = event.m_proto()->getStage(static_cast<std::uint32_t>(stage));
    return at ? at->m_rewards() : std::vector<std::shared_ptr<RewardPrototype>>{};
}

// Records that the current stage has been shown. The highest shown stage only grows, so falling
// back to a checkpoint does not lower it, and calcCashForEventLevel depends on that.
void EventsController::handleEventMapStageShowed(EventData& event) {
    event.m_displayingStage(modelKey(), event.m_currentStage());
    if (event.m_maxShowedStage() < event.m_currentStage()) event.m_maxShowedStage(modelKey(), event.m_currentStage());
    // A stage equal to the count means that all stages are won. The event is completed here, when
    // the win is shown, and not in handleLevelEnd.
    if (event.m_proto() && event.m_currentStage() == static_cast<std::int32_t>(event.m_proto()->stagesCount())) {
        completeEvent(event, now());
    }
    save();
}

void EventsController::handleEventLevelcapStageShowed(EventData& event) { handleEventMapStageShowed(event); }

void EventsController::onEventPurchaseSuccess(EventData& event) {
    if (_s.user == nullptr || !event.m_proto()) return;
    const std::string type = typeOf(event);
    const std::string ident = identOf(event);
    const std::string shared = sharedOf(event);
    if (type == EventPrototype::TYPE_SAFE) {
        // issueNewEvents carries the old event's cash over to its successor, so emptying the safe
        // first makes the new one start at 0.
        event.m_cashCollected(modelKey(), 0);
        event.m_displayingStage(modelKey(), 0);
        event.m_currentStage(modelKey(), 0);
        _s.user->incrementEventUniqIssueCount(modelKey(), ident);
        _s.user->incrementEventSharedIssueCount(modelKey(), shared);
        event.issuesCounter = _s.user->getEventUniqIssueCount(modelKey(), ident);
        // Without this mark the issuing pass would treat the safe as still running and leave it in
        // place. That pass may replace the event held by the record, so nothing here touches the
        // event afterwards.
        event.m_completed(modelKey(), true);
        event.m_startTime(modelKey(), 1);
        // The completion time stays 0, so the group's next event comes at once.
        issueNewEvents();
    } else if (type == EventPrototype::TYPE_LEVELCAP) {
        // A level cap is not replaced by a new event: the same record starts again from stage 0.
        // Its raised counter also selects the next postfix, and with it another set of levels.
        clearEvent(event);
        _s.user->incrementEventSharedIssueCount(modelKey(), shared);
        _s.user->incrementEventUniqIssueCount(modelKey(), ident);
        event.issuesCounter = _s.user->getEventUniqIssueCount(modelKey(), ident);
    }
}

// --- level postfixes and event levels

std::string EventsController::levelPostfix(const EventData& event) const {
    const std::string list = event.m_proto() ? event.m_proto()->m_levelPostfixes().value_or("") : std::string();
    if (list.empty()) return {};
    // The postfixes take turns with the issue counter: for "a,b,c" a counter of 1 gives "a", 3
    // gives "c", 4 gives "a" again, and 0 gives "c".
    const std::vector<std::string> pieces = split(list, ',');
    const auto count = static_cast<std::int32_t>(pieces.size());
    // An issue count of 0 (a record never counted) still picks a postfix inside the list.
    const std::int32_t index = ((event.issuesCounter - 1) % count + count) % count;
    return pieces[static_cast<std::size_t>(index)];
}

std::string EventsController::addLevelPostfix(const EventData& event, const std::string& levelIdent) const {
    return levelIdent + levelPostfix(event);
}

// Undoes addLevelPostfix by cutting at the last occurrence: with the postfix "_b", "lvl12_b"
// becomes "lvl12". An ident without the postfix comes back unchanged. The issue counter must be
// the same as when the postfix was added, otherwise a different one is looked for.
std::string EventsController::cutLevelPostfix(const EventData& event, const std::string& levelIdent) const {
    const std::string postfix = levelPostfix(event);
    if (postfix.empty()) return levelIdent;
    const std::size_t at = levelIdent.rfind(postfix);
    return at == std::string::npos ? levelIdent : levelIdent.substr(0, at);
}

void EventsController::startLevelForCustomMapEvent(const EventData& event, const std::string& levelIdent) {
    if (_s.user == nullptr) return;
    const std::string ident = addLevelPostfix(event, levelIdent);
    UserLevelCollectionData& levels = _s.user->getLevelsCollection();
    // The user's collection must know the level before it starts, so one played for the first time
    // gets a record with 0 attempts. It goes in as an additional level under the full ident, which
    // gives each postfix variant its own record.
    if (!levels.getByIdent(ident)) {
        auto record = std::make_shared<UserLevelData>();
        record->readExternal(Value::object({{"ident", ident}, {"attempts", 0}}));
        levels.pushAdditional(std::move(record));
    }
    StartLevelController* start = _s.startLevel ? _s.startLevel() : nullptr;
    if (start == nullptr) {
        log(*this, "no level start for", ident);
        return;
    }
    start->startLevelByIdent(ident);
}

void EventsController::startLevelForEnteredEventMap() {
    const std::shared_ptr<EventData> event = _s.user != nullptr ? _s.user->enteredMapEvent : nullptr;
    if (!event || !event->m_proto()) return;
    // Without lives the window for getting some opens and no level starts.
    if (event->m_lives().m_value() <= 0) {
        if (_s.components != nullptr) _s.components->show(COMPONENT_EVENT_GET_LIVES);
        return;
    }
    // A negative stage is caught before the cast, which would turn it into a large index.
    const auto stage = event->m_currentStage() >= 0 ? event->m_proto()->getStage(static_cast<std::uint32_t>(event->m_currentStage()))
                                                    : nullptr;
    if (!stage || !stage->m_levelToCompleteStage()) {
        log(*this, "no stage level to play:", identOf(*event), event->m_currentStage());
        return;
    }
    startLevelForCustomMapEvent(*event, *stage->m_levelToCompleteStage());
}

// --- entering and leaving

void EventsController::enterEvent(const std::shared_ptr<EventData>& event) {
    if (_s.user == nullptr || !event || !event->m_proto()) return;
    const EventPrototype& proto = *event->m_proto();
    // The event map counts as entered from now on.
    _s.user->enteredMapEvent = event;
    // The event's map part, in the first active season theme it supports.
    std::string map = proto.m_mapIdent().value_or("");
    const std::string supported = proto.m_supportedSeasonThemes().value_or("");
    if (!supported.empty() && _s.activeThemes) {
        for (const std::string& theme : _s.activeThemes()) {
            // The supported themes are searched as plain text, and the first match in the order of
            // the active themes wins. A map "isle" that supports "winter,spring" becomes
            // "isle_spring" while spring is active.
            if (!theme.empty() && supported.find(theme) != std::string::npos) {
                map += "_" + theme;
                break;
            }
        }
    }
    // loadEventMap takes no arguments, so the entered event and its map ident are both set before
    // the call.
    event->actualMapIdent = map;
    // The map screen loads it.
    if (IMapTravelComponentController* travel = mapTravel()) travel->loadEventMap();
    // The analytics records name the event.
    _s.user->statistics_map_event_ident = identOf(*event);
    _s.user->statistics_map_e_counter = event->issuesCounter;
    // Entered once, the event is no longer new.
    event->m_isNew(modelKey(), false);
}

void EventsController::leaveEnteredEvent() {
    if (_s.user == nullptr) return;
    // Back on the main map.
    _s.user->enteredMapEvent = nullptr;
    // The level cap's window is due after a won event level.
    std::shared_ptr<EventData> levelCap = _s.user->getEventByType(EventPrototype::TYPE_LEVELCAP);
    // The last level's result comes from handleLevelEnd and only leaves a request here.
    // handleMapOpened shows the window once the main map is there.
    if (levelCap && levelCap->m_proto() && !levelCap->m_completed() && _lastLevelIsEventAndWinned) _forceShowLevelCapWindow = true;
    // The map screen loads the player's main map.
    if (IMapTravelComponentController* travel = mapTravel()) travel->loadMapByIdent(_s.user->m_currentMapIdent().value_or(""));
    // The analytics records name no event.
    _s.user->statistics_map_event_ident.clear();
    _s.user->statistics_map_e_counter = 0;
}

double EventsController::updateLiveAndGetTimeForNext(EventData& event) {
    if (!event.m_proto()) return 0;
    // The calculation below can add recharged lives, so the count is read first to notice a
    // change.
    const std::int32_t before = event.m_lives().m_value();
    const double next = LivesLogic::calcTimeForNextLife(event.m_lives(), event.m_proto()->m_livesMax(),
                                                        event.m_proto()->m_liveRechargeMs(), now());
    // Saving only when a life was gained keeps frequent calls for the countdown from writing each
    // time.
    if (event.m_lives().m_value() != before) save();
    return next;
}

// --- resources: the manager holds the rules, the controller its button rule and cooldown test

void EventsController::loadEventsResourcesForMap() {
    if (!_resourcesManager) return;
    // The manager gets the button rule as a function, so resources are chosen by the same test
    // that decides which events are displayed.
    _resourcesManager->loadResourcesForMap(linkedRecords(), [this](const EventData& e) { return needDisplayEventButton(e); });
}

void EventsController::instantiateResourcesForMap() {
    if (!_resourcesManager) return;
    _resourcesManager->instantiateResourcesForMap(linkedRecords(), [this](const EventData& e) { return needDisplayEventButton(e); });
}

void EventsController::disposeEventsResourcesForMap(bool lazy) {
    if (!_resourcesManager) return;
    // Disposal uses the cooldown test instead of the button rule: an event can be off the panel
    // and still not be completely over.
    _resourcesManager->disposeResourcesForMap(linkedRecords(), lazy,
                                              [this](const EventsGroupData& g) { return checkIsEventCompletelyCompleted(g); });
}

std::shared_ptr<LibraryAssetManager> EventsController::getGuiAnimationLibrary(const std::string& sharedIdent) const {
    return _resourcesManager ? _resourcesManager->getAnimationLibrary(sharedIdent, EventsResourcesManager::ANIMLIBRARY_PREFFIX_GUI)
                             : nullptr;
}

// False also when there is no manager or no user data, so a caller cannot tell that from a manager
// that declined to load.
bool EventsController::tryLoadEventResourcesForGamefield() {
    return _resourcesManager && _s.user != nullptr && _resourcesManager->tryLoadResourcesForGamefield(*_s.user);
}

void EventsController::instantiateEventResourcesForGameField() {
    if (_resourcesManager && _s.user != nullptr) _resourcesManager->instantiateResourcesForGameField(*_s.user);
}

void EventsController::disposeEventsResourcesForGamefield() {
    if (_resourcesManager) _resourcesManager->disposeResourcesForGamefield(linkedRecords());
}

std::vector<MagicTimeEventData> EventsController::getEventsMagicTimeData() const {
    if (_s.user == nullptr) return {};
    if (!_resourcesManager) {
        log(*this, "no resources manager: the finale gets no event entries");
        return {};
    }
    // The manager receives the current game's cash reward and the same multiplier rule that
    // handleLevelEnd applies to a safe.
    return _resourcesManager->getMagicTimeData(*_s.user, _s.user->m_currentGame().cashReward(),
                                               [this](const EventData& e) { return cashMultiplierOf(e); });
}

} // namespace wsp
