#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IBaseController.h"
#include "map/events/MagicTimeEventData.h"

namespace wsp {

class EventData;

// What the map's game controller and the map's end of level need of the events controller:
// bringing it up to date with the loaded profile once the platform's game-level controllers
// exist, the custom-levels event whose level is being played, and the news that a level ended.
//
// The game screen's operations below answer "no events" until the events controller exists:
// nothing to load for the board, no finale entries, and an event level paying its stage's cash.
class IEventsController : public virtual IBaseController {
public:
    virtual void handleUserInit() = 0;
    // The entered map event, else the entered level-cap event, else none.
    virtual std::shared_ptr<EventData> getActiveCustomLevelsEvent() const = 0;
    // A level ended with "win", "exit" or "refuseBuyMoves"; the reason and level are in the
    // current game record.
    virtual void handleLevelEnd() = 0;

    // Queues the "magictime_" libraries of the ruler and safe events the game screen lacks; true
    // when it queued anything.
    virtual bool tryLoadEventResourcesForGamefield() { return false; }
    // Builds the libraries just loaded; disposes them when the game screen hides.
    virtual void instantiateEventResourcesForGameField() {}
    virtual void disposeEventsResourcesForGamefield() {}
    // The base cash of a level of an entered event map.
    virtual std::int32_t calcCashForEventLevel(const EventData& event, const std::string& levelIdent) const;
    // One entry per live event with a finale animation (none on an event map).
    virtual std::vector<MagicTimeEventData> getEventsMagicTimeData() const { return {}; }
};

} // namespace wsp
