#pragma once

#include <memory>

#include "core/IBaseController.h"

namespace wsp {

class EventData;

// What the map's game controller and the map's end of level need of the events controller:
// bringing it up to date with the loaded profile once the platform's game-level controllers
// exist, the custom-levels event whose level is being played, and the news that a level ended.
class IEventsController : public virtual IBaseController {
public:
    virtual void handleUserInit() = 0;
    // The entered map event, else the entered level-cap event, else none.
    virtual std::shared_ptr<EventData> getActiveCustomLevelsEvent() const = 0;
    // A level ended with "win", "exit" or "refuseBuyMoves"; the reason and level are in the
    // current game record.
    virtual void handleLevelEnd() = 0;
};

} // namespace wsp
