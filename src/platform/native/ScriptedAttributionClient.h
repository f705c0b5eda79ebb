#pragma once

#include <string>
#include <vector>

#include "platform/native/AttributionClient.h"

namespace wsp {

// An attribution client that a test drives: it keeps the calls and the callbacks, and the test
// reports the attribution and the advertising id when it likes.
class ScriptedAttributionClient : public AttributionClient {
public:
    void configure(const std::string& appToken, const std::string& environment, const std::string& logLevel,
                   Callbacks c) override {
        calls.push_back("configure " + appToken + " " + environment + " " + logLevel);
        callbacks = std::move(c);
    }
    void start() override { calls.push_back("start"); }
    void requestAdvertisingId() override { calls.push_back("advertisingId?"); }
    std::string iosAdvertisingIdentifier() override { return iosId; }
    void trackEvent(const std::string& token, std::optional<double> revenue, const std::string& currency) override {
        calls.push_back("track " + token + (revenue ? " " + std::to_string(*revenue) + " " + currency : std::string()));
    }
    void forgetMe() override { calls.push_back("forgetMe"); }

    void reportAttribution(const AttributionRecord& record) {
        if (callbacks.attributionChanged) callbacks.attributionChanged(record);
    }
    void reportAdvertisingId(const std::string& id) {
        if (callbacks.advertisingId) callbacks.advertisingId(id);
    }

    std::vector<std::string> calls;
    Callbacks callbacks;
    std::string iosId;
};

} // namespace wsp
