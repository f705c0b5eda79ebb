#pragma once

#include <cstdint>
#include <string>

#include "core/IBaseController.h"
#include "platform/core/Value.h"

namespace wsp {

// The statistic controller: the game's one way into analytics. Every operation is fire and
// forget; the typed ones complete the record with the player's state before the preprocessor
// adds identity, session and the common fields. The defaults do nothing, so a stand-in keeps
// only the records it is asked about.
class IStatisticController : public virtual IBaseController {
public:
    // Milliseconds since the player became poor, 0 when not poor.
    virtual double getTimeOfPoor() { return 0; }
    // The mean of the last `count` real-money purchases (all of them when fewer), 0 without any.
    virtual double getAverageCheckByLastTransactionCount(std::int32_t /*count*/) { return 0; }
    virtual void gameControllerInited() = 0;
    virtual void sendErrorEvent(const std::string& /*message*/, const std::string& /*data*/ = "",
                                const std::string& /*name*/ = "", std::int32_t /*errorID*/ = 0) {}
    virtual void sendLoadingEvent(const std::string& name) = 0;
    // data: {lives, action_type, action_subtype, score (optional)}.
    virtual void sendLevelEvent(const Value& /*data*/) {}
    // data: {booster_id, booster_type}.
    virtual void sendBoosterUsageEvent(const Value& data) = 0;
    virtual void sendRealPurchaseEvent(const Value& /*data*/) {}
    virtual Value realPurchaseDataBuilder(const Value& /*data*/) { return Value::object(); }
    virtual void sendVirtualPurchaseEvent(const Value& /*data*/) {}
    // A flat record ("event_type", "str1".., "int1"..); the controller adds the player's state.
    virtual void sendExtraEvent(Value record) = 0;
    // The level records: a finish by the end reason ("win", "refuseBuyMoves", "exit"; any other
    // reason sends nothing) and a start ("start" or "restart" by the attempt count).
    virtual void sendLevelFinishEvent() {}
    virtual void sendLevelStartEvent() {}
    virtual void sendUncaughtErrorStateReport(const std::string& /*errorID*/) {}
};

} // namespace wsp
