#pragma once

#include <cstdint>
#include <string>

#include "core/IBaseController.h"

namespace wsp {

// The game-side scheduler of local notifications: reminders of full lives, of the wheel's next free
// spin and of a timed event while it runs.
class ILocalNotificationController : public virtual IBaseController {
public:
    virtual void scheduleEventNotification(const std::string& eventIdent, std::int32_t durationHours) = 0;
    virtual void cancelEventNotificationByIdent(const std::string& eventIdent) = 0;
    // The time at which lives are full (ms since 1970 on the game's clock); 0 when they are.
    virtual void requestScheduleFullLivesNotification(double) {}
    virtual void scheduleWheelOfFortuneNotification() {}
    virtual void scheduleTestNotification(std::int32_t) {}
};

} // namespace wsp
