#pragma once

#include <string>

#include "core/IBaseController.h"
#include "platform/core/Value.h"

namespace wsp {

// The statistic controller, as start-up and the level see it: loading events, the news that the
// game controller is ready, the flat "extra" records and booster use. Fire and forget.
class IStatisticController : public virtual IBaseController {
public:
    virtual void sendLoadingEvent(const std::string& name) = 0;
    virtual void gameControllerInited() = 0;
    // A flat record ("event_type", "str1".., "int1"..); the controller adds the common fields.
    virtual void sendExtraEvent(Value record) = 0;
    // data: {booster_id, booster_type}.
    virtual void sendBoosterUsageEvent(const Value& data) = 0;
    // The level records: a start ("start" or "restart" by the attempt count) and a finish by the
    // end reason ("win", "refuseBuyMoves", "exit"; any other reason sends nothing). Controllers
    // that keep no level records leave them empty.
    virtual void sendLevelStartEvent() {}
    virtual void sendLevelFinishEvent() {}
};

} // namespace wsp
