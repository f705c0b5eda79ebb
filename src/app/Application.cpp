#include "app/Application.h"

#include <charconv>
#include <cmath>

#include "services/statistics/DesktopStatisticPreprocessor.h"
#include "core/IAppEventsController.h"
#include "core/ISystemController.h"
#include "level/GameController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "platform/display/Stage.h"

namespace wsp {

namespace {

// The shortest decimal text of a double, as the error id is cut from it.
std::string shortest(double v) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

} // namespace

Application::Application(Services services, bool isTest) : _s(std::move(services)), _debugEnabled(isTest) {
#ifdef NDEBUG
    // Debug tools exist only in debug builds, whatever the caller asks.
    _debugEnabled = false;
#endif
}

Application::~Application() = default;

void Application::initDisplay() {
    if (_runner) return;
    StartupRunner::Config config = runnerConfig();
    // The level scenes report the records they fail to read as errors, once per window as any.
    config.reportError = [this](const std::string& errorID, const std::string& stack, const std::string& text) {
        sendUncaughtErrorStatistics(errorID, stack, text);
    };
    _runner = createRunner(std::move(config));
    displayCreated();
}

std::unique_ptr<StartupRunner> Application::createRunner(StartupRunner::Config config) {
    config.debugEnabled = _debugEnabled;
    return std::make_unique<StartupRunner>(std::move(config));
}

void Application::displayCreated() {
    initStatisticPreprocessor();
    if (_s.runner.stage != nullptr) _s.runner.stage->fitToWindow(_s.screenWidth, _s.screenHeight);
    _runner->start();
}

void Application::sendUncaughtErrorStatistics(const std::string& errorID, const std::string& stack,
                                              const std::string& errorToString) {
    const auto now = static_cast<std::int64_t>(std::floor(_s.clock ? _s.clock() : 0.0));
    const auto found = _reportedStacks.find(stack);
    if (found != _reportedStacks.end() && found->second + DELAY_FOR_SEND_ERROR > now) return;
    _reportedStacks[stack] = now;

    const double millis = _s.epochMilliseconds ? _s.epochMilliseconds() : 0.0;
    const double random = _s.random ? _s.random() : 0.0;
    std::string id = shortest(millis * random);
    if (id.size() > 8) id = id.substr(id.size() - 8);
    const Value& d = _s.device;
    Value record = Value::object({{"event_type", "error"},
                                  {"str1", id},
                                  {"str2", "false"},
                                  {"str3", d["machine"].asString()},
                                  {"str4", "true"},
                                  {"str5", d["deviceName"].asString()},
                                  {"str6", ""},
                                  {"str7", d["osName"].asString() + " " + d["osVersion"].asString()},
                                  {"str8", "desktop"},
                                  {"str9", std::to_string(_s.screenWidth)},
                                  {"str10", std::to_string(_s.screenHeight)},
                                  {"str11", "true"},
                                  {"str12", sizeof(void*) == 8 ? "true" : "false"},
                                  {"str13", ""},
                                  {"str14", errorToString},
                                  {"str15", stack},
                                  {"int20", errorID}});
    if (_debugEnabled) _debugText += errorID + "  " + errorToString + "\n " + stack + "\n";
    ISystemController* system = _runner ? _runner->systemController() : nullptr;
    if (IStatisticController* controller = system != nullptr ? system->statisticController() : nullptr) {
        // The controller adds the player's state; the state report stays with it.
        controller->sendExtraEvent(std::move(record));
        controller->sendUncaughtErrorStateReport(id);
        return;
    }
    for (const char* zero : {"completed_levels_count", "cash", "ltv", "time_of_poor", "sale_status"}) record.set(zero, 0);
    record.set("level_key", "");
    if (_s.statistics != nullptr) _s.statistics->extra(std::move(record));
}

void Application::handler_uncaughtError(const Value& data) {
    const std::string text = data["text"].asString();
    log(*this, "uncaught error:", text);
    // C++ errors carry no stack trace: the error's own text stands for it, so distinct errors get
    // distinct windows and a repeating one is reported once per window.
    const std::int64_t number = data["errorID"].asInt();
    sendUncaughtErrorStatistics(std::to_string(number), text, text);
    // Then the crash reporter hears of it, every time.
    ISystemController* system = _runner ? _runner->systemController() : nullptr;
    auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
    if (auto* events = game != nullptr ? dynamic_cast<IAppEventsController*>(game->appEventsController()) : nullptr) {
        events->sendErrorFirebase(Value::object({{"errorID", number}, {"text", text}}));
    }
}

} // namespace wsp
