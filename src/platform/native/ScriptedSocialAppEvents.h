/*
 * Records what the game sends in public fields, for a test to read in order of arrival. The
 * support flag changes only the answer of supported(); calls are recorded either way.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/native/SocialAppEventsService.h"

namespace wsp {

// Social application events that tests read back, supported or not as the test sets.
class ScriptedSocialAppEvents : public SocialAppEventsService {
public:
    void initialise(const std::string& applicationId) override { initialisedWith = applicationId; }
    bool supported() const override { return isSupported; }
    void logEvent(const std::string& name, const Value& parameters, std::optional<double> valueToSum) override {
        Value record = Value::object({{"name", name}, {"parameters", parameters}});
        // Left out when no value was given, so a test can tell that from a value of 0.
        if (valueToSum) record.set("value", *valueToSum);
        events.push_back(record);
    }
    void logPurchase(double amount, const std::string& currency, const Value& parameters) override {
        // Purchases share the list with events and are told apart by the "purchase" key.
        events.push_back(Value::object({{"purchase", amount}, {"currency", currency}, {"parameters", parameters}}));
    }

    bool isSupported = true;
    std::string initialisedWith;
    std::vector<Value> events;
};

} // namespace wsp
