#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/SchedulerId.h"

namespace wsp {

struct ApplicationServices;
class Scheduler;

// The countdown of a sale window or of a sale's map button. Each step asks for the seconds left
// of the sale; while some are left it writes the whole seconds with
// `formatDaysOrHourMinSecTimer` and steps again a second later, else it calls `ended`. It ends
// with `cancel` (at hide) and with its owner; a step never runs after either.
class SaleCountdown {
public:
    static constexpr double STEP_SECONDS = 1;

    SaleCountdown() = default;
    SaleCountdown(const SaleCountdown&) = delete;
    SaleCountdown& operator=(const SaleCountdown&) = delete;
    ~SaleCountdown() { cancel(); }

    // Runs the first step now; a countdown already running is replaced. Without a scheduler
    // there is only this first step.
    void start(ApplicationServices* services, std::function<double()> secondsLeft, std::function<void(const std::string&)> show,
               std::function<void()> ended);
    void cancel();
    bool pending() const { return _id != 0; }

private:
    void step();

    ApplicationServices* _services = nullptr;
    Scheduler* _scheduler = nullptr;
    std::function<double()> _secondsLeft;
    std::function<void(const std::string&)> _show;
    std::function<void()> _ended;
    SchedulerId _id = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
