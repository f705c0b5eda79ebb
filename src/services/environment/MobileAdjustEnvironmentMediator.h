#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/AttributionClient.h"
#include "services/environment/BaseAdjustEnvironmentMediator.h"

namespace wsp {

class IStatisticsPreprocessor;
class UserStatisticData;

// The attribution mediator of the build: it configures the client at construction, starts it on
// the session command and, whenever the attribution or the advertising id changes from what the
// profile saved, sends one "attribution" record and saves the profile. On "android" the report
// waits for both the attribution and the advertising id (an empty id counts as "googleID"); on
// "ios" it reads the device's identifier; on any other platform nothing is reported.
//
// The client logs quietly outside debug builds, and the tracking reports the log gets never carry
// device or advertising ids.
class MobileAdjustEnvironmentMediator : public BaseAdjustEnvironmentMediator {
public:
    static constexpr std::string_view LOG_NAME = "MobileAdjustEnvironmentMediator";

    struct Services {
        AttributionClient* client = nullptr;
        std::string platform;
        std::string appToken;
        bool debug = false;
        IStatisticsPreprocessor* statistics = nullptr;
        // The profile's statistics record; none before the profile exists.
        std::function<UserStatisticData*()> userStatistic;
        std::function<void()> saveUser;
        // Runs the call now in the foreground, else on the return there.
        std::function<void(std::function<void()>)> whenActive;
    };

    MobileAdjustEnvironmentMediator(IBaseController* parent, Services services);

    std::string_view logName() const { return LOG_NAME; }

protected:
    void init() override;
    void startSession() override;
    void trackEvent(const std::string& token) override;
    void customPurchaseEvent(const std::string& token, double price, const std::string& currency) override;
    void forgetMe() override;

private:
    void later(std::function<void()> call);
    void reportAttribution();

    Services _s;
    std::optional<AttributionRecord> _attribution;
    std::optional<std::string> _googleAdID;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
