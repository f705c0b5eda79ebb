#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/BaseController.h"
#include "core/ILocalNotificationController.h"

namespace wsp {

class IEnvironmentController;

// Turns game situations into schedule and cancel commands for the core mobile mediator: full
// lives, the wheel's next free spin, halfway through a timed event, the developer's test. Every
// operation does nothing while no "coreMobileMediator" is registered.
//
// The full-lives time is remembered only while that mediator is ready (notifications set up):
// before then its command would be dropped, and remembering the time would keep the same time
// from being sent once the mediator can take it.
class LocalNotificationController : public BaseController, public ILocalNotificationController {
public:
    static constexpr std::string_view LOG_NAME = "LocalNotificationController";
    static constexpr char TITLE[] = "Wispendale";
    static constexpr double WHEEL_OF_FORTUNE_DELAY_MS = 262'800'000; // 73 hours

    struct Services {
        // The bridge; none: looked up through the system controller at each call.
        IEnvironmentController* environment = nullptr;
        std::function<double()> nowMs;
        std::function<double()> random;
        std::function<std::optional<std::string>(const std::string& key)> text;
    };

    LocalNotificationController(IBaseController* parent, Services services);

    void scheduleTestNotification(std::int32_t seconds) override;
    void scheduleWheelOfFortuneNotification() override;
    void requestScheduleFullLivesNotification(double time) override;
    void scheduleEventNotification(const std::string& eventIdent, std::int32_t durationHours) override;
    void cancelEventNotificationByIdent(const std::string& eventIdent) override;

    // The id of an event ident's family, 0 for none.
    static std::int32_t eventNotificationId(std::string_view ident);
    double fullRechargeLivesTime() const { return _fullRechargeLivesTime; }
    std::string_view logName() const { return LOG_NAME; }

private:
    IEnvironmentController* environment();
    void schedule(IEnvironmentController& environment, std::int32_t id, double fireDate, const std::string& text);
    void cancel(IEnvironmentController& environment, std::int32_t id);
    std::string randomText(const std::string& prefix, int highest);

    Services _s;
    double _fullRechargeLivesTime = 0;
};

} // namespace wsp
