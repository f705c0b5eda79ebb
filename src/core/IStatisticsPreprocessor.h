#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Value.h"

namespace wsp {

// The analytics preprocessor: the install's identity (the uid, which also picks the split group),
// the analytics session and the typed records that it completes with the common fields and hands
// to the send queue. Everything but the uid and the loading step has an empty default, so a
// stand-in (the start-up runner's own journal, a test's) answers only what it keeps.
class IStatisticsPreprocessor {
public:
    virtual ~IStatisticsPreprocessor() = default;
    // Started once the display exists: identity, the first record and the first session.
    virtual void init() {}
    virtual void online() {}
    // A return to the game.
    virtual void enter() {}
    virtual void loading(const std::string& mode) = 0;
    virtual void attribution(Value /*record*/) {}
    virtual void realpurchase(Value /*record*/) {}
    virtual void virtualpurchase(Value /*record*/) {}
    virtual void level(Value /*record*/) {}
    virtual void boosterusage(Value /*record*/) {}
    // A flat "extra" record; a preprocessor that sends none drops it.
    virtual void extra(Value /*record*/) {}
    // "gdpr_show", "gdpr_terms" or "gdpr_accept", each at most once per install.
    virtual void sendGDPREvent(const std::string& /*mode*/) {}
    virtual std::string getUID() = 0;
    virtual std::string getAppID() { return {}; }
    virtual std::string getUserLocale() { return {}; }
    virtual std::string getClientVersion() { return {}; }
    virtual std::int32_t softUpdateVersion() const { return 0; }
    virtual void softUpdateVersion(std::int32_t /*version*/) {}
    virtual std::string sessionKey() const { return {}; }
    virtual std::int32_t getLifeTimeInDay() { return 0; }
    // After a completed data removal: every later record is dropped.
    virtual void blockSendStatistics(bool /*blocked*/) {}
    virtual void sendCompleteDeleteEvent() {}
    // Adds the common fields to the record and returns it.
    virtual Value dataBuilder(Value record) { return record.isObject() ? record : Value::object(); }
};

} // namespace wsp
