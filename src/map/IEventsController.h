#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IBaseController.h"
#include "map/events/MagicTimeEventData.h"

namespace wsp {

class EventData;
class EventPrototype;
class EventsGroupData;
class LibraryAssetManager;
class RewardPrototype;

// What the map game, its screens and the event windows need of the events controller: the
// start-up and issue passes, the map's loading and opening, time left and cooldown, the button
// rule, level ends, stages shown, the two purchases, entering and leaving event maps, event levels
// and the event lives' timer, and the events' resources for the map and the board.
//
// Every operation but the three the map game needs from the start has a neutral body, so a stand-in
// answers "no events": nothing issued or shown, nothing to load, no time left, no rewards, and an
// event level paying its stage's cash.
class IEventsController : public virtual IBaseController {
public:
    virtual void handleUserInit() = 0;
    // The entered map event, else the entered level-cap event, else none.
    virtual std::shared_ptr<EventData> getActiveCustomLevelsEvent() const = 0;
    // A level ended with "win", "exit" or "refuseBuyMoves"; the reason and level are in the
    // current game record.
    virtual void handleLevelEnd() = 0;

    // --- issuing, expiry and the map's passes
    // The issue pass, run as the map screen is about to show.
    virtual void handleMapStartLoading() {}
    // The map-opening pass, run once a map's resources have loaded.
    virtual void handleMapOpened() {}
    // Milliseconds left; completes an event that ran out (not the entered map event).
    virtual double updateEventAndGetTimeLeft(EventData&) { return 0; }
    // Milliseconds of the group's cooldown left; runs the issue pass once it is over.
    virtual double updateEventAndGetCooldownLeft(EventsGroupData&) { return 0; }
    virtual bool needDisplayEventButton(const EventData&) const { return false; }
    virtual std::shared_ptr<EventData> createEvent(const std::shared_ptr<EventPrototype>&) { return nullptr; }
    virtual void clearEvent(EventData&) {}
    virtual void setGodSpecialVarsForEvent(const std::shared_ptr<EventData>&) {}

    // --- level ends, stages and purchases
    // The base cash of a level of an entered event map.
    virtual std::int32_t calcCashForEventLevel(const EventData& event, const std::string& levelIdent) const;
    virtual std::vector<std::shared_ptr<RewardPrototype>> getEventStageRewards(const EventData&, std::int32_t) const {
        return {};
    }
    // The event map or the level-cap window has shown the current stage.
    virtual void handleEventMapStageShowed(EventData&) {}
    virtual void handleEventLevelcapStageShowed(EventData&) {}
    // The safe was bought or the level-cap cooldown skipped.
    virtual void onEventPurchaseSuccess(EventData&) {}

    // --- event maps and event levels
    virtual void enterEvent(const std::shared_ptr<EventData>&) {}
    virtual void leaveEnteredEvent() {}
    virtual void startLevelForEnteredEventMap() {}
    // Starts a stage level of the event, with the event's level postfix added.
    virtual void startLevelForCustomMapEvent(const EventData&, const std::string&) {}
    // Grants the event lives due; milliseconds to the next one.
    virtual double updateLiveAndGetTimeForNext(EventData&) { return 0; }

    // --- resources of the map
    virtual void loadEventsResourcesForMap() {}
    virtual void instantiateResourcesForMap() {}
    virtual void disposeEventsResourcesForMap(bool /*lazy*/) {}
    // The level-cap window's "event_gui_" library of a shared ident; none when not made.
    virtual std::shared_ptr<LibraryAssetManager> getGuiAnimationLibrary(const std::string&) const { return nullptr; }

    // --- resources of the board
    // Queues the "magictime_" libraries of the ruler and safe events the game screen lacks; true
    // when it queued anything.
    virtual bool tryLoadEventResourcesForGamefield() { return false; }
    // Builds the libraries just loaded; disposes them when the game screen hides.
    virtual void instantiateEventResourcesForGameField() {}
    virtual void disposeEventsResourcesForGamefield() {}
    // One entry per live event with a finale animation (none on an event map).
    virtual std::vector<MagicTimeEventData> getEventsMagicTimeData() const { return {}; }
};

} // namespace wsp
