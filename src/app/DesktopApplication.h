#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "app/MobileApplication.h"
#include "core/environment/EnvironmentSettings.h"
#include "services/statistics/MobileStatisticsPreprocessor.h"

namespace wsp {

class HttpClient;
class Runtime;

// The desktop layer of the platform application, where the phone build has its store layer:
// it sets the launch images the pack ships, then starts the phone layer's start-up. It also
// knows this build's fixed settings and what the analytics preprocessor and its queue are made
// over on a desktop (its clocks, store, touches and facts), since the launcher makes the
// preprocessor before the application, as the phone build does.
class DesktopApplication : public MobileApplication {
public:
    static constexpr std::string_view LOG_NAME = "DesktopApplication";
    static constexpr const char* LEGAL_PAGE = "https://wispendale.example/wpd_pp_tou";

    using MobileApplication::MobileApplication;

    void start() override;
    std::string_view logName() const { return LOG_NAME; }

    // The settings of this build: platform "desktop", play services available, the legal pages,
    // and no service addresses (every outside service off until a settings file names one).
    static EnvironmentSettings settings(const std::string& version);
    static DesktopStatisticPreprocessor::Services statisticsServices(KeyValueStore& config, const std::filesystem::path& storage,
                                                                     Runtime& runtime, HttpClient& http,
                                                                     std::mt19937_64& random, int screenWidth,
                                                                     int screenHeight);
    static SQLLitePreprocessorStatisticsSender::Services senderServices(const std::filesystem::path& storage, Runtime& runtime,
                                                                        HttpClient& http, std::mt19937_64& random,
                                                                        SQLLitePreprocessorStatisticsSender::RecordHook queued);
};

} // namespace wsp
