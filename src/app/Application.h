#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/IApplication.h"
#include "app/StartupRunner.h"
#include "platform/core/Value.h"

namespace wsp {

class DesktopStatisticPreprocessor;

// The platform-neutral base of the platform application: it owns the start-up (the runner, made
// once the display may be created), scales the stage to the design size and reports errors.
// The runner is the "display framework" here: it exists from initDisplay on, never before the
// consent check has let the start-up go on.
//
// Error reports: the same stack text goes out at most once per 300 s, on the injected clock;
// the table of reported stacks belongs to this instance. Only the "error" record is sent: through
// the statistic controller (which adds the player's state) once it exists, else straight to the
// preprocessor; it is stored at once and posted only after the player's consent. No saved profile
// and no local store go with it.
class Application : public IApplication {
public:
    static constexpr std::string_view LOG_NAME = "Application";
    static constexpr std::int64_t DELAY_FOR_SEND_ERROR = 300;

    struct Services {
        // What the runner is built over; its folders, font, backend and sounds.
        StartupRunner::Config runner;
        DesktopStatisticPreprocessor* statistics = nullptr;
        // Seconds since the process started.
        std::function<double()> clock;
        // A number in [0, 1), for the error id.
        std::function<double()> random;
        // Milliseconds since the Unix epoch, for the error id.
        std::function<double()> epochMilliseconds;
        // The screen in device pixels.
        int screenWidth = 1024;
        int screenHeight = 650;
        // {osName, osVersion, machine, deviceName} for the error record.
        Value device = Value::object();
    };

    Application(Services services, bool isTest);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool debugEnabled() const { return _debugEnabled; }
    StartupRunner* runner() const { return _runner.get(); }
    DesktopStatisticPreprocessor& statistics() { return *_s.statistics; }

    // Creates the start-up once and starts it; nothing when it exists.
    void initDisplay();

    void sendUncaughtErrorStatistics(const std::string& errorID, const std::string& stack,
                                     const std::string& errorToString);
    // An "uncaughtError" {errorID, text} of the runtime's hook.
    void handler_uncaughtError(const Value& data);
    // Texts shown by the debug overlay in test builds (error reports).
    const std::string& debugText() const { return _debugText; }
    std::string_view logName() const { return LOG_NAME; }

protected:
    virtual void displayCreated();
    virtual void initStatisticPreprocessor() {}
    // The runner of the start-up; tests put their own pack under it.
    virtual std::unique_ptr<StartupRunner> createRunner(StartupRunner::Config config);
    virtual StartupRunner::Config runnerConfig() { return _s.runner; }
    Services& services() { return _s; }

private:
    Services _s;
    bool _debugEnabled;
    std::unique_ptr<StartupRunner> _runner;
    std::map<std::string, std::int64_t> _reportedStacks;
    std::string _debugText;
};

} // namespace wsp
