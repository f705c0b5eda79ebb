#pragma once

#include <cstdint>
#include <string>

#include "core/IBaseController.h"

namespace wsp {

// The local notifications the timed events ask for: a reminder of an event family while it runs,
// scheduled when the event is issued and cancelled when it is completed.
class ILocalNotificationController : public virtual IBaseController {
public:
    virtual void scheduleEventNotification(const std::string& eventIdent, std::int32_t durationHours) = 0;
    virtual void cancelEventNotificationByIdent(const std::string& eventIdent) = 0;
};

} // namespace wsp
