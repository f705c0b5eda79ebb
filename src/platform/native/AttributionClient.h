#pragma once

#include <functional>
#include <optional>
#include <string>

namespace wsp {

// What the install-attribution service reports of the install's campaign.
struct AttributionRecord {
    std::string campaign, adgroup, creative, network, adid;
};

// The install-attribution service's client: configured once (application token, environment,
// log level, callbacks), started with the saved state, asked for the advertising id (answered
// later), tracking events with an optional revenue, and forgetting the device.
class AttributionClient {
public:
    struct Callbacks {
        std::function<void(const AttributionRecord&)> attributionChanged;
        std::function<void(const std::string& advertisingId)> advertisingId;
        // A tracking report for the log, without device ids.
        std::function<void(const std::string& report)> tracked;
    };

    virtual ~AttributionClient() = default;
    virtual void configure(const std::string& appToken, const std::string& environment, const std::string& logLevel,
                           Callbacks callbacks) = 0;
    virtual void start() = 0;
    virtual void requestAdvertisingId() = 0;
    // The advertising identifier of an "ios" device; empty elsewhere.
    virtual std::string iosAdvertisingIdentifier() { return {}; }
    virtual void trackEvent(const std::string& token, std::optional<double> revenue, const std::string& currency) = 0;
    virtual void forgetMe() = 0;
};

} // namespace wsp
