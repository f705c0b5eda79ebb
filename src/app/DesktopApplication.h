#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>
#include <random>
#include <string>
#include <string_view>

#include "app/MobileApplication.h"
#include "core/environment/EnvironmentSettings.h"
#include "services/environment/EnvironmentMediatorClass.h"
#include "services/statistics/MobileStatisticsPreprocessor.h"

namespace wsp {

class AttributionClient;
class RewardedAdService;
class CrashReportingService;
class HttpClient;
class LocalNotificationService;
class Runtime;
class SocialAppEventsService;

// The desktop layer of the platform application, where the phone build has its store layer:
// it sets the launch images the pack ships, then starts the phone layer's start-up. It also
// knows this build's fixed settings and what the analytics preprocessor and its queue are made
// over on a desktop (its clocks, store, touches and facts), since the launcher makes the
// preprocessor before the application, as the phone build does.
class DesktopApplication : public MobileApplication {
public:
    static constexpr std::string_view LOG_NAME = "DesktopApplication";
    static constexpr const char* LEGAL_PAGE = "https://wispendale.example/wpd_pp_tou";
    // A computer has no store application: "Rate us" leads to the game's page on the web.
    static constexpr const char* RATING_PAGE = "https://wispendale.example/rate";

    // The native services the mediators call; any may be missing (that service is then absent).
    struct NativeServices {
        LocalNotificationService* notifications = nullptr;
        CrashReportingService* crashReporter = nullptr;
        SocialAppEventsService* social = nullptr;
        AttributionClient* attribution = nullptr;
        // Rewarded adverts; none leaves the advert mediator without an advert (no video button).
        RewardedAdService* ads = nullptr;
        // Announces "deactivate" and "activate".
        EventDispatcher* application = nullptr;
        // GETs a small text file; the body, or none.
        std::function<void(const std::string& url, std::function<void(std::optional<std::string>)> done)> fetchText;
        // The data-removal mediator's connection test; none: the test always fails.
        HttpClient* http = nullptr;
        std::function<double()> random;
        // The device clock, ms since 1970.
        std::function<double()> nowMs;
    };

    DesktopApplication(Services services, MobileServices mobile, bool isTest, NativeServices native);
    DesktopApplication(Services services, MobileServices mobile, bool isTest)
        : DesktopApplication(std::move(services), std::move(mobile), isTest, NativeServices()) {}
    ~DesktopApplication() override;

    void start() override;
    // The mediators of this build in registration order: core mobile, then the data-removal and
    // advert slots (theirs to fill), social events, crash reporting, attribution.
    std::vector<EnvironmentMediatorClass> registeredMediators();
    std::string_view logName() const { return LOG_NAME; }

    // The settings of this build: platform "desktop", play services available, the legal pages,
    // and no service addresses (every outside service off until a settings file names one).
    static EnvironmentSettings settings(const std::string& version);
    // steppedClock (headless runs): the session's clock is the runtime's game time, which the delayed calls
    // of the online cycle run on, so a stepped run's sessions last as long as its game time.
    static DesktopStatisticPreprocessor::Services statisticsServices(KeyValueStore& config, const std::filesystem::path& storage,
                                                                     Runtime& runtime, HttpClient& http,
                                                                     std::mt19937_64& random, int screenWidth,
                                                                     int screenHeight,
                                                                     bool steppedClock = false);
    static SQLLitePreprocessorStatisticsSender::Services senderServices(const std::filesystem::path& storage, Runtime& runtime,
                                                                        HttpClient& http, std::mt19937_64& random,
                                                                        SQLLitePreprocessorStatisticsSender::RecordHook queued);

protected:
    StartupRunner::Config runnerConfig() override;

private:
    // Runs the call at once in the foreground, else when the application returns there.
    void whenActive(std::function<void()> call);

    NativeServices _native;
    DialogService* _dialogs = nullptr;
    bool _active = true;
    std::vector<std::function<void()>> _deferred;
    ListenerId _deactivateListener = 0, _activateListener = 0;
};

} // namespace wsp
