#include "app/DesktopApplication.h"

#include <chrono>
#include <ctime>

#include "platform/app/Runtime.h"
#include "platform/files/Folders.h"
#include "platform/native/DeviceInfo.h"

namespace wsp {

void DesktopApplication::start() {
    _launchImagesList = {{600, 1024, "600.png"}, {800, 1280, "800.png"}, {1080, 1920, "1920.png"}, {1080, 2248, "1080.png"}};
    MobileApplication::start();
}

EnvironmentSettings DesktopApplication::settings(const std::string& version) {
    EnvironmentSettings s;
    s.platform = EnvironmentSettings::DESKTOP;
    s.platformVersion = version;
    s.privacyPolicyLink = std::string(LEGAL_PAGE) + "#privacy";
    s.termsOfUseLink = std::string(LEGAL_PAGE) + "#terms";
    s.privacyPolicyAndTermsOfUseLink = LEGAL_PAGE;
    s.GoogleApiAvailability = true;
    return s;
}

DesktopStatisticPreprocessor::Services DesktopApplication::statisticsServices(KeyValueStore& config,
                                                                              const std::filesystem::path& storage,
                                                                              Runtime& runtime, HttpClient& http,
                                                                              std::mt19937_64& random, int screenWidth,
                                                                              int screenHeight) {
    DesktopStatisticPreprocessor::Services s;
    s.config = &config;
    s.storage = storage;
    s.scheduler = &runtime.scheduler();
    s.stage = &runtime.stage();
    s.http = &http;
    const auto started = std::chrono::steady_clock::now();
    s.monotonicMs = [started] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    s.deviceMs = [] {
        return static_cast<double>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    };
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    s.timeOffsetMinutes = -static_cast<double>(local.tm_gmtoff) / 60;
    s.guid = [&random] { return DeviceInfo::createGuid(random); };
    s.digit = [&random] { return static_cast<int>(random() % 10); };
    const std::vector<std::string> languages = DeviceInfo::preferredLanguages(Folders::processEnvironment());
    s.deviceLanguage = languages.empty() ? std::string("en") : languages.front();
    s.defaultLocale = s.deviceLanguage;
    const Value d = DeviceInfo::description();
    s.capabilities = Value::object({{"str1", d["osName"].asString() + " " + d["osVersion"].asString()},
                                    {"str2", "SDL"},
                                    {"str3", false},
                                    {"str4", d["machine"].asString()},
                                    {"str5", true},
                                    {"str6", ""},
                                    {"str7", "Desktop"},
                                    {"str8", std::to_string(screenWidth)},
                                    {"str9", std::to_string(screenHeight)},
                                    {"str10", sizeof(void*) == 4},
                                    {"str11", sizeof(void*) == 8},
                                    {"str12", WISPENDALE_VERSION}});
    return s;
}

SQLLitePreprocessorStatisticsSender::Services DesktopApplication::senderServices(const std::filesystem::path& storage,
                                                                                 Runtime& runtime, HttpClient& http,
                                                                                 std::mt19937_64& random,
                                                                                 SQLLitePreprocessorStatisticsSender::RecordHook queued) {
    SQLLitePreprocessorStatisticsSender::Services s;
    s.queue = &runtime.mainQueue();
    s.scheduler = &runtime.scheduler();
    s.http = &http;
    s.storage = storage;
    s.guid = [&random] { return DeviceInfo::createGuid(random); };
    s.queued = std::move(queued);
    return s;
}

} // namespace wsp
